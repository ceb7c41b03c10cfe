#include "core/scene/definitions/DisplayNames.h"

#include "core/graph/DependencyGraph.h"
#include "core/graph/TextLoader.h"
#include "core/graph/TextRegistry.h"
#include "core/scene/definitions/NodeAttrInfo.h"
#include "tests/core/graph/GraphTestSupport.h"
#include "tests/core/scene/ShippedDefinitions.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayNames, PathsReadAsWords) {
    struct Case {
        std::string path;
        std::string pretty;
    };
    const Case cases[] = {
        {"strokeWidth", "Stroke Width"},
        {"points.3.x", "Points.3.X"},
        {"a..b", "A.B"},
        {".a", "A"},
        {"a.", "A."},
        {"", ""},
        {".", ""},
        {"HTMLParser", "HTML Parser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(orrery::prettifyAttrPath(c.path), c.pretty);
    }
}

TEST(DisplayNames, NodeAttrInfoNamesANodeOrOneOfItsAttributes) {
    orrery::NodeAttrInfo node(std::string("compNode#1"));
    EXPECT_FALSE(node.hasAttrId());
    EXPECT_EQ(node.getPath(), AttributePath("compNode#1", ""));
    node.setAttrId("position.x");
    EXPECT_TRUE(node.hasAttrId());
    const orrery::NodeAttrInfo attribute(AttributePath("shape#2", "points.3"));
    EXPECT_EQ(attribute.getNodeId(), "shape#2");
    EXPECT_EQ(attribute.getAttrId(), "points.3");
}

// A node that names the elements of its list "tracks" itself.
class NamingNode : public NodeBase {
public:
    std::string getDynamicNameForAttribute(const Attribute* attribute) const override {
        return attribute->getId().rfind("tracks.", 0) == 0 ? "Track " + attribute->getPartialId()
                                                           : NodeBase::getDynamicNameForAttribute(attribute);
    }
};

class DisplayNamesOfAttributes : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* shape = define("rectangle",
                                       {{"strokeWidth", "double"},
                                        {"position", "double2"},
                                        {"points", "list"},
                                        {"labelled", "list"},
                                        {"items", "list"},
                                        {"tracks", "list"},
                                        {"extra", "dynamic"},
                                        {"style", "compound"}},
                                       [] { return std::make_unique<NamingNode>(); });
        shape->getAttribute("points")->addListChild("double");
        shape->getAttribute("labelled")->addListChild("double")->setPrefix("Point");
        shape->getAttribute("tracks")->addListChild("double");
        AttributeDefinition* item = shape->getAttribute("items")->addListChild("compound");
        item->addChild(new AttributeDefinition("label", "string"));
        auto* inner = new AttributeDefinition("inner", "compound");
        inner->addChild(new AttributeDefinition("depth", "double"));
        shape->getAttribute("style")->addChild(inner);

        node = create("rectangle");
        node->setId("rectangle#1");
        for (const char* list : {"points.3", "labelled.1", "items.2", "tracks.1"})
            node->ensureListAttribute(list);
        node->getNodeAttribute("extra")->insertDynamicAttribute(0, "double2");
    }

    std::string name(const std::string& path, bool includeIndex, NodeBase* withNode = nullptr) {
        return orrery::getNiceNameForAttr(node->getNodeAttribute(path), &texts, includeIndex, withNode);
    }

    std::unique_ptr<NodeBase> node;
    TextRegistry texts;
};

TEST_F(DisplayNamesOfAttributes, WorkedCases) {
    texts.setAttrName("rectangle", "position", "Position");
    texts.setAttrName("rectangle", "points", "Points");
    texts.setAttrName("rectangle", "labelled", "Points");
    texts.setAttrName("rectangle", "items.label", "Label");
    struct Case {
        std::string path;
        bool includeIndex;
        std::string name;
    };
    const Case cases[] = {
        {"strokeWidth", false, "Stroke Width"},
        {"strokeWidth", true, "Stroke Width"},
        {"position.x", false, "Position"},
        {"position.x", true, "Position.X"},
        {"points.3", true, "Points.3"},
        {"points.3", false, "Points"},
        {"labelled.1", true, "Points.Point"},
        {"items.2.label", true, "2.Label"},
        {"items.2.label", false, "Label"},
        {"items.2", true, "Items.2"},
        {"tracks.1", true, "Track 1.1"},
        {"extra.0", true, "n0.0"},
        // Without entries, a child takes its parent's name before its own id in words.
        {"style.inner.depth", true, "Style"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.includeIndex ? " with index" : ""));
        EXPECT_EQ(name(c.path, c.includeIndex), c.name);
    }
    EXPECT_EQ(name("strokeWidth", false, node.get()), "Rectangle.Stroke Width");
    texts.setNodeName("rectangle", "Box");
    EXPECT_EQ(name("points.3", true, node.get()), "Box.Points.3");
    EXPECT_EQ(orrery::getNiceNameForAttr(nullptr, &texts, true, nullptr), "");
}

TEST_F(DisplayNamesOfAttributes, OwnEntriesAndInstanceNamesWin) {
    texts.setAttrName("rectangle", "position", "Position");
    texts.setAttrName("rectangle", "position.x", "Across");
    EXPECT_EQ(name("position.x", false), "Across");
    EXPECT_EQ(name("position.x", true), "Across.X");
    node->getNodeAttribute("points.3")->setInstanceName("Peak");
    EXPECT_EQ(name("points.3", true, node.get()), "Rectangle.Peak.3");
    // Inside a dynamic attribute the parent's name carries no suffix of its own.
    EXPECT_EQ(name("extra.0.y", true), "n0.Y");
}

TEST_F(DisplayNamesOfAttributes, IdsAreSanitisedForLookUp) {
    EXPECT_EQ(orrery::getSanitisedAttrId(node->getNodeAttribute("items.2.label")), "items.label");
    EXPECT_EQ(orrery::getSanitisedAttrId(node->getNodeAttribute("style.inner.depth")), "style.depth");
    EXPECT_EQ(orrery::getSanitisedAttrId(node->getNodeAttribute("points.3")), "points.3");
    EXPECT_EQ(orrery::getSanitisedAttrId(node->getNodeAttribute("position.x")), "position.x");
}

TEST_F(DisplayNamesOfAttributes, TypesAndPathsName) {
    EXPECT_EQ(orrery::getNiceNameForNodeType("colorArray", &texts), "Color Array");
    texts.setNodeName("colorArray", "Palette");
    EXPECT_EQ(orrery::getNiceNameForNodeType("colorArray", &texts), "Palette");
    EXPECT_EQ(orrery::getNiceNameForAttrPath(node->getNodeAttribute("position.x"), &texts, true),
              "rectangle#1.Position.X");
    EXPECT_EQ(orrery::getNiceNameForAttrPath(nullptr, &texts, true), "");
}

// The shipped texts, read as the application reads them, over the shipped definitions.
TEST(DisplayNames, ShippedTextsNameCompositions) {
    const orrery::test::ShippedDefinitions shipped;
    TextRegistry texts;
    TextLoader(texts).loadFromFile(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeStrings.json");
    DependencyGraph graph;
    graph.addNode(shipped.registry.definition("compNode")->create());
    NodeBase* comp = graph.getNode("compNode#1");
    EXPECT_EQ(orrery::getNiceNameForAttr(comp->getNodeAttribute("niceName"), &texts, false, comp),
              "Composition.Name");
    EXPECT_EQ(orrery::getNiceNameForAttr(comp->getNodeAttribute("frameRange.x"), &texts, true, nullptr),
              "Frame Range.X");
    EXPECT_EQ(orrery::getNiceNameForNodeType("keyframeLayer", &texts), "Keyframe Layer");
}

} // namespace

#include "core/graph/NodeQueries.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/TextRegistry.h"
#include "core/values/Color.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class NodeQueriesTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        // Laid out as the definitions file lays "element" out: attributes in key order.
        define("element", {{"channels", "bool"},
                           {"hidden", "bool"},
                           {"hierarchy", "bool"},
                           {"locked", "bool"},
                           {"niceName", "string"}});
        registry.registerDefinitions(registry.definition("element")->createInherited("layer"));
        define("item", {{"value", "double"}, {"position", "double2"}});
    }

    NodeBase* add(const std::string& type, NodeBase* parent = nullptr) {
        std::unique_ptr<NodeBase> node = create(type);
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        if (parent)
            graph.parentNode(added, parent);
        return added;
    }

    DependencyGraph graph;
};

TEST_F(NodeQueriesTest, ConnectionQueries) {
    NodeBase* a = add("item");
    NodeBase* b = add("item");
    graph.connectAttributes(AttributePath("item#1.value"), AttributePath("item#2.position.x"));
    EXPECT_TRUE(isAttrConnected(a, "value"));
    EXPECT_FALSE(hasAttrInputConnection(a, "value"));
    EXPECT_TRUE(hasAttrInputConnection(b, "position.x"));
    EXPECT_FALSE(isAttrConnected(b, "position.y"));
    EXPECT_FALSE(isAttrConnected(b, "missing"));
    EXPECT_EQ(getAttrConnectionNodeId(b, "position.x"), "item#1");
    EXPECT_EQ(getAttrConnectionNodeId(nullptr, "position.x"), "");
    EXPECT_EQ(getAttrConnectionNodeId(b, "position"), "");
    EXPECT_EQ(getAttrConnectionNode(b, "position.x"), a);
    EXPECT_EQ(getAttrConnectionNode(b, "value"), nullptr);
    EXPECT_EQ(getAttributeNames(a), (std::unordered_set<std::string>{"id", "value", "position"}));

    Attribute* position = b->getNodeAttribute("position");
    EXPECT_TRUE(isRelInConnected(position));
    EXPECT_FALSE(isRelInConnected(nullptr));
    EXPECT_TRUE(isInputConnectedOrChildInputConnected(position));
    EXPECT_EQ(inputSiblings(position), (std::unordered_set<Attribute*>{b->getNodeAttribute("position.x")}));
    EXPECT_TRUE(inputSiblings(b->getNodeAttribute("position.x")).empty());
    EXPECT_TRUE(inputSiblings(b->getNodeAttribute("position.y")).empty());
}

TEST_F(NodeQueriesTest, HierarchyQueries) {
    NodeBase* group = add("layer");
    NodeBase* bottom = add("layer", group);
    NodeBase* top = add("layer", group);
    NodeBase* grandchild = add("layer", top);
    NodeBase* other = add("layer");
    EXPECT_EQ(getNodeParent(top), group);
    EXPECT_EQ(getNodeParent(group), nullptr);
    EXPECT_EQ(getNodeParent(nullptr), nullptr);
    EXPECT_EQ(getNodeAtTop(bottom), top);
    EXPECT_EQ(getNodeAbove(top), nullptr);
    EXPECT_EQ(getNodeAbove(bottom), top);
    EXPECT_EQ(getNodeBelow(top), bottom);
    EXPECT_EQ(getNodeAtBottom(bottom), bottom);
    EXPECT_TRUE(isAncestorOf(group, grandchild));
    EXPECT_FALSE(isAncestorOf(grandchild, grandchild));
    EXPECT_FALSE(isAncestorOf(other, grandchild));

    struct Case {
        std::vector<NodeBase*> nodes;
        NodeBase* ancestor;
    };
    const Case cases[] = {
        {{top}, top},
        {{group, grandchild}, group},
        {{grandchild, bottom}, group},
        {{grandchild, other}, nullptr},
        {{top, nullptr}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getLowestCommonAncestor(c.nodes), c.ancestor);
}

TEST_F(NodeQueriesTest, NiceNames) {
    NodeBase* layer = add("layer");
    NodeBase* item = add("item");
    EXPECT_EQ(orrery::getNiceName(nullptr), "");
    EXPECT_EQ(orrery::getNiceName(item), "item#1");
    EXPECT_EQ(orrery::getNiceName(layer), "");
    orrery::setNiceName(layer, "Background");
    EXPECT_EQ(orrery::getNiceName(layer), "Background");
    EXPECT_EQ(layer->getAttr("niceName").as<std::string>(), "Background");
    orrery::setNiceName(item, "ignored");
    orrery::setNiceName(nullptr, "ignored");
    EXPECT_EQ(orrery::getNiceName(item), "item#1");
}

TEST_F(NodeQueriesTest, MetadataDescribesTheValueArrivingThroughAConnection) {
    NodeDefinition* source = registry.definition("element")->createInherited("source");
    NodeDefinition* sink = new NodeDefinition("sink");
    const std::pair<const char*, const char*> attributes[] = {
        {"real", "double"}, {"pair", "double2"}, {"triple", "double3"}, {"whole", "int"},
        {"wholes", "int2"}, {"choice", "enum"},  {"text", "string"},    {"flag", "bool"},
        {"tint", "color"},  {"link", "nodeId"},  {"mesh", "polyMesh"}};
    for (const auto& [id, type] : attributes) {
        source->addAttribute(id, type);
        sink->addAttribute(id, type);
    }
    sink->addAttribute("anything", "any");
    source->setDefaultOutput("wholes");
    registry.registerDefinitions(source);
    registry.registerDefinitions(sink);
    NodeBase* from = add("source");
    NodeBase* to = add("sink");
    NodeBase* named = add("layer");
    orrery::setNiceName(from, "Source");
    orrery::setNiceName(named, "Named");
    for (const auto& [id, type] : attributes) {
        if (std::string(id) != "link")
            graph.connectAttributes({from->getId(), id}, {to->getId(), id});
    }
    graph.connectAttributes({named->getId(), "id"}, {from->getId(), "link"});
    graph.connectAttributes({from->getId(), "link"}, {to->getId(), "link"});
    graph.connectAttributes({from->getId(), "id"}, {to->getId(), "anything"});
    from->setAttr("real", Var(1.5));
    from->setAttr("pair", Var(num2<double>{1.5, 2.25}));
    from->setAttr("triple", Var(num3<double>{1, 2, 3}));
    from->setAttr("whole", Var(7));
    from->setAttr("wholes", Var(num2<int>{3, 4}));
    from->setAttr("text", Var(std::string("hello")));
    from->setAttr("flag", Var(true));
    from->setAttr("tint", Var(Color(0xffff0000u)));
    TextRegistry texts;
    texts.setEnumName("source", "choice", 2, "Second");
    struct Case {
        const char* attribute;
        short choice;
        std::string text;
    };
    const Case cases[] = {
        {"real", 0, "1.5"},
        {"pair", 0, "X: 1.5, Y: 2.25"},
        {"triple", 0, "X: 1, Y: 2, Z: 3"},
        {"whole", 0, "7"},
        {"wholes", 0, "X: 3, Y: 4"},
        {"choice", 2, "Second"},
        {"choice", 5, "5"},
        {"text", 0, "hello"},
        {"flag", 0, "true"},
        {"tint", 0, "#FFFF0000 (Red)"},
        {"link", 0, "Named"},
        {"anything", 0, "X: 3, Y: 4"},
        {"mesh", 0, "Source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        from->setAttr("choice", Var(c.choice));
        EXPECT_EQ(metadataStringFromAttr(texts, to->getNodeAttribute(c.attribute)), c.text);
    }
    EXPECT_EQ(metadataStringFromAttr(texts, from->getNodeAttribute("real")), "");
}

} // namespace

namespace {

TEST(NearestColorName, NamesTheNearestTableColourInWords) {
    struct Case {
        std::uint32_t argb;
        std::string name;
    };
    const Case cases[] = {
        {0xFFF0F8FFu, "Alice Blue"}, {0x00F0F8FFu, "Alice Blue"}, {0xFFFF0000u, "Red"},
        {0xFFFE0101u, "Red"},        {0xFF000000u, "Black"},      {0xFF00008Bu, "Dark Blue"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orrery::nearestColorName(Color(c.argb)), c.name) << std::hex << c.argb;
}

} // namespace

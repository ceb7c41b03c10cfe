#include "core/scene/NodeDefinitionLoader.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the hooks in the order they run.
class RecordingLoader : public NodeDefinitionLoader {
public:
    std::vector<std::string> calls;

protected:
    void startNode(const nlohmann::json&, NodeDefinition* definition) override {
        calls.push_back("node " + definition->getNodeType());
    }
    void endNode(const nlohmann::json&, NodeDefinition* definition) override {
        calls.push_back("end " + definition->getNodeType());
    }
    void startAttr(const nlohmann::json&, AttributeDefinition* definition) override {
        calls.push_back("attr " + definition->getId());
    }
    void endAttr(const nlohmann::json&, AttributeDefinition* definition) override {
        calls.push_back("attr end " + definition->getId());
    }
};

class RectangleNode : public NodeBase {};

class NodeDefinitionLoaderTest : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override {
        NodeClassRegistry::Default()->setCreator("rectangle",
                                                 [] { return std::make_unique<RectangleNode>(); });
        std::ifstream file(orrery::test::dataPath("scene/definitions.json"));
        loader.loadDefinitions(&registry, nlohmann::json::parse(file));
    }

    const AttributeDefinition* attribute(const std::string& type, const std::string& path) const {
        return registry.definition(type)->getAttribute(path);
    }

    NodeRegistry registry;
    RecordingLoader loader;
};

TEST_F(NodeDefinitionLoaderTest, AttributeKeys) {
    const AttributeDefinition* opacity = attribute("shape", "opacity");
    EXPECT_EQ(opacity->hardMin(), 0.0);
    EXPECT_EQ(opacity->hardMax(), 100.0);
    EXPECT_EQ(opacity->rows(), 2);
    EXPECT_TRUE(opacity->isKeyable());
    EXPECT_EQ(opacity->defaultValue.value.as<double>(), 100.0);
    EXPECT_EQ(attribute("shape", "mode")->enumValues, (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(attribute("shape", "size.x")->hardMax(), 2.0);
    EXPECT_EQ(attribute("shape", "size.y")->hardMax(), 1.0);
    EXPECT_EQ(attribute("shape", "size")->defaultValue.value.as<num2<double>>(), (num2<double>{4, 3}));
    EXPECT_EQ(attribute("shape", "size.y")->defaultValue.value.as<double>(), 3.0);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Children specifier not supported for type: 'double'"));
}

TEST_F(NodeDefinitionLoaderTest, InheritanceAndNodeKeys) {
    const NodeDefinition* shape = registry.definition("shape");
    const NodeDefinition* rectangle = registry.definition("rectangle");
    EXPECT_TRUE(shape->isAbstract());
    EXPECT_FALSE(rectangle->isAbstract());
    EXPECT_EQ(rectangle->getSuper(), shape);
    EXPECT_TRUE(rectangle->isOfType("shape"));
    EXPECT_EQ(rectangle->systemTags(), (std::vector<std::string>{"base", "a", "b"}));
    EXPECT_TRUE(rectangle->getHidden());
    EXPECT_FALSE(rectangle->isSubnode());
    EXPECT_FALSE(attribute("rectangle", "showInProjectWindow")->defaultValue.value.as<bool>());
    EXPECT_TRUE(attribute("shape", "showInProjectWindow")->defaultValue.value.as<bool>());
    EXPECT_EQ(rectangle->getDefaultOutputAttr(), rectangle->getAttribute("out"));
    EXPECT_EQ(attribute("rectangle", "out")->getTriggers(), (std::set<std::string>{"opacity", "size"}));
    EXPECT_EQ(attribute("rectangle", "size")->getType(), "double2");
    EXPECT_EQ(attribute("rectangle", "size")->softMax(), 50.0);
    EXPECT_EQ(attribute("shape", "size")->softMax(), std::nullopt);

    // Inherited attributes first, then the type's own in key order.
    const std::vector<std::string> order{
        "id", "mode", "opacity", "showInProjectWindow", "size", "corners", "flat", "out", "points", "style"};
    ASSERT_EQ(rectangle->getAttributeSize(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(rectangle->getAttrId(order[i]), static_cast<int>(i)) << order[i];
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Cannot add attribute 'bad'. Attribute type 'noSuchType' is invalid."));

    EXPECT_NE(dynamic_cast<RectangleNode*>(rectangle->create().get()), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Definitions for node type 'rectangle' already exist."));
}

TEST_F(NodeDefinitionLoaderTest, ListAndCompoundChildren) {
    EXPECT_EQ(attribute("rectangle", "corners.0")->defaultValue.value.as<double>(), 2.0);
    const AttributeDefinition* points = attribute("rectangle", "points");
    ASSERT_EQ(points->defaultValue.list.size(), 2u);
    EXPECT_EQ(points->defaultValue.list[0].value.as<double>(), 1.0);
    EXPECT_FALSE(points->defaultValue.list[1].value.isValid());
    const AttributeDefinition* style = attribute("rectangle", "style");
    ASSERT_EQ(style->childCount(), 2u);
    EXPECT_EQ(style->getChild("width")->defaultValue.value.as<double>(), 1.5);
    EXPECT_EQ(style->getChild("color")->defaultValue.value.as<Color>(), Color(0xFFFF0000u));
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Invalid compound child attribute with id:'' and type: 'double'."));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Compound child has incorrect value, expected an object"));
}

TEST_F(NodeDefinitionLoaderTest, OrderAndBrokenEntries) {
    EXPECT_EQ(registry.definition("ellipse")->getSuper(), nullptr);
    EXPECT_EQ(registry.definition("ellipse")->getAttributeSize(), 1u);
    const NodeDefinition* circle = registry.definition("circle");
    EXPECT_NE(circle->getAttribute("aaa"), nullptr);
    EXPECT_EQ(circle->getAttribute("zzz"), nullptr);
    EXPECT_FALSE(circle->isSilent());
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Error: Attribute 'mmm' json definition not an object. Skipping."));
    EXPECT_EQ(registry.getDefinitions().size(), 4u);
    const std::vector<std::string> expectedStart{"node shape", "attr mode", "attr end mode", "attr opacity"};
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), loader.calls.begin()));
    EXPECT_NE(std::find(loader.calls.begin(), loader.calls.end(), "attr *"), loader.calls.end());
    EXPECT_NE(std::find(loader.calls.begin(), loader.calls.end(), "end circle"), loader.calls.end());

    NodeRegistry other;
    loader.loadDefinitions(&other, nlohmann::json::object({{"nodeType", "x"}}));
    EXPECT_TRUE(other.getDefinitions().empty());
}

} // namespace

namespace {

TEST(NodeDefinitionLoaderEdges, SubnodesMaterialsAndMissingChildren) {
    orrery::test::LogCapture log;
    NodeRegistry registry;
    NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(R"([
        {"nodeType": "material", "abstract": true,
         "attributes": {"showInProjectWindow": {"type": "bool", "default": true}}},
        {"nodeType": "strokeMaterial", "superType": "material", "isSubnode": true},
        {"nodeType": "panel", "isSubnode": true,
         "attributes": {"showInProjectWindow": {"type": "bool", "default": true}}},
        {"nodeType": "holder", "attributes": {
            "items": {"type": "list"},
            "parts": {"type": "compound", "children": {"a": {"type": "double"}}},
            "size": {"type": "double2", "children": [{"max": 1}]},
            "abstract": {"type": "bool", "abstract": 1}}}])"));
    EXPECT_TRUE(registry.definition("strokeMaterial")->isSubnode());
    EXPECT_TRUE(registry.definition("strokeMaterial")
                    ->getAttribute("showInProjectWindow")
                    ->defaultValue.value.as<bool>());
    EXPECT_FALSE(
        registry.definition("panel")->getAttribute("showInProjectWindow")->defaultValue.value.as<bool>());

    const NodeDefinition* holder = registry.definition("holder");
    EXPECT_EQ(holder->getAttribute("items")->getListChild(), nullptr);
    EXPECT_EQ(holder->getAttribute("parts")->childCount(), 0u);
    EXPECT_FALSE(holder->getAttribute("size.x")->hardMax().has_value());
    const std::vector<std::string> expected = {"No child definition for list attribute.",
                                               "No child definitions for compound attribute."};
    std::vector<std::string> logged;
    for (const orrery::test::LogLine& line : log.lines())
        if (line.text.rfind("No child", 0) == 0 || line.text.rfind("Child", 0) == 0)
            logged.push_back(line.text);
    EXPECT_EQ(logged, expected);
}

} // namespace

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/s11n/Attribute.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace {

using nlohmann::json;

// A node written by hand in the scene file's form is read into a node built from its definition, and
// written back.
class SceneFileRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* item = new NodeDefinition("item");
        item->addAttribute("value", "double");
        item->addAttribute("position", "double2");
        item->addAttribute("points", "list")->addListChild("double");
        item->addAttribute("extra", "dynamic");
        AttributeDefinition* style = item->addAttribute("style", "compound");
        style->addChild(new AttributeDefinition("width", "double"));
        style->addChild(new AttributeDefinition("color", "color"));
        registry.registerDefinitions(item);

        std::ifstream file(orrery::test::dataPath("scene/item-node.json"));
        record = json::parse(file);
        std::unique_ptr<NodeBase> node = registry.definition("item")->create();
        node->setId(record["nodeId"]);
        loaded = node.get();
        graph.addNode(std::move(node));
        for (const auto& [id, attribute] : record["attributes"].items())
            loaded->getNodeAttribute(id)->deserialize(s11n::Attribute::decode(attribute).toData());
    }

    std::string saved(const std::string& id) {
        return s11n::Attribute(loaded->getNodeAttribute(id)->serialize(false)).encode().dump();
    }

    NodeRegistry registry;
    DependencyGraph graph;
    json record;
    NodeBase* loaded = nullptr;
};

TEST_F(SceneFileRecordsTest, IdsOfNodesAndAttributes) {
    EXPECT_EQ(loaded->getId(), "item#7");
    std::unique_ptr<NodeBase> next = registry.definition("item")->create();
    NodeBase* nextNode = next.get();
    graph.addNode(std::move(next));
    EXPECT_EQ(nextNode->getId(), "item#8");

    const NodeDefinition* definition = registry.definition("item");
    const char* order[] = {"id", "value", "position", "points", "extra", "style"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(getAttrId(definition, order[i]), i) << order[i];
    EXPECT_EQ(loaded->getNodeAttribute("points.3")->getId(), "points.3");
    EXPECT_EQ(loaded->getNodeAttribute("position.x")->getId(), "position.x");
    EXPECT_EQ(loaded->getNodeAttribute("style.width")->getPartialId(), "width");
}

TEST_F(SceneFileRecordsTest, LoadedValues) {
    EXPECT_EQ(loaded->getAttr("value").as<double>(), 4.5);
    EXPECT_EQ(loaded->getAttr("position.y").as<double>(), 2.0);
    EXPECT_EQ(loaded->getNodeAttribute("position.y")->getExpression(), "+1");
    EXPECT_EQ(loaded->getNodeAttribute("points")->getChildren().size(), 4u);
    EXPECT_EQ(loaded->getAttr("points.3").as<double>(), 9.0);
    EXPECT_EQ(loaded->getAttr("style.width").as<double>(), 6.0);
    const auto& extra = loaded->getNodeAttribute("extra")->getChildren();
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_EQ(extra[0]->getType(), "string");
    EXPECT_EQ(extra[0]->getInstanceName(), "n0");
    EXPECT_EQ(extra[1]->getType(), "int");
    EXPECT_EQ(extra[1]->getId(), "extra.1");
    EXPECT_EQ(extra[1]->getInstanceName(), "count");
    EXPECT_EQ(extra[1]->getValue().as<int>(), 3);
}

TEST_F(SceneFileRecordsTest, SavedRecords) {
    struct Case {
        std::string id;
        std::string encoded;
    };
    const Case cases[] = {
        {"value", R"({"value":4.5,"varType":"double"})"},
        {"position",
         R"({"childExprs":{"y":{"expression":"+1","expressionEnabled":true}},"value":{"x":1.0,"y":2.0},"varType":"double2"})"},
        {"points", R"({"list":[{},{},{},{"value":9.0,"varType":"double"}]})"},
        {"extra", R"({"list":[{"instanceName":"n0","value":"label","varType":"string"},)"
                  R"({"instanceName":"count","value":3,"varType":"int"}]})"},
        {"style", R"({"compound":{"width":{"value":6.0,"varType":"double"}}})"},
        {"id", "{}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saved(c.id), c.encoded) << c.id;
}

} // namespace

#include "core/scene/definitions/NodeTypeQueries.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/graph/TextRegistry.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Types of every kind the queries tell apart. "behaviour" derives from "filter" and "shape" from
// "shader", so that a type can be of two categories.
const char* kDefinitions = R"([
    {"nodeType": "element", "abstract": true},
    {"nodeType": "filter", "superType": "element", "abstract": true},
    {"nodeType": "behaviourBase", "superType": "element", "abstract": true},
    {"nodeType": "behaviour", "superType": "filter", "abstract": true},
    {"nodeType": "shader", "superType": "element", "abstract": true},
    {"nodeType": "shape", "superType": "shader", "abstract": true},
    {"nodeType": "rect", "superType": "shape",
     "attributes": {"out": {"type": "double"}, "target": {"type": "nodeId", "supportedInputNodeTypes": ["shape"]},
                    "anything": {"type": "nodeId"}},
     "defaultOutput": "out"},
    {"nodeType": "wave", "superType": "behaviour"},
    {"nodeType": "mixer", "superType": "behaviourBase"},
    {"nodeType": "glow", "superType": "filter"},
    {"nodeType": "counter", "superType": "element"},
    {"nodeType": "loose"},
    {"nodeType": "secret", "superType": "element", "hide": true},
    {"nodeType": "part", "superType": "element", "isSubnode": true},
    {"nodeType": "trial", "superType": "element", "tags": ["beta"]},
    {"nodeType": "Trial2", "superType": "element", "tags": ["Beta", "betamax", "alphabeta"]}
])";

std::vector<std::string> typesOf(const std::vector<const NodeDefinition*>& definitions) {
    std::vector<std::string> types;
    for (const NodeDefinition* definition : definitions)
        types.push_back(definition->getNodeType());
    std::sort(types.begin(), types.end());
    return types;
}

class NodeTypeQueriesTest : public ::testing::Test {
protected:
    NodeTypeQueriesTest() {
        NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(kDefinitions));
        texts.setNodeName("counter", "a Counter");
    }

    NodeRegistry registry;
    TextRegistry texts;
};

TEST_F(NodeTypeQueriesTest, UserFacingDefinitionsFollowTheFlags) {
    struct Case {
        bool beta;
        bool subnodes;
        std::vector<std::string> types;
    };
    const std::vector<std::string> always = {"Trial2", "counter", "glow", "loose", "mixer", "rect", "wave"};
    const auto with = [&always](std::initializer_list<const char*> extra) {
        std::vector<std::string> types = always;
        types.insert(types.end(), extra.begin(), extra.end());
        std::sort(types.begin(), types.end());
        return types;
    };
    const Case cases[] = {
        {false, false, always},
        {true, false, with({"trial"})},
        {false, true, with({"part"})},
        {true, true, with({"trial", "part"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.beta) + std::to_string(c.subnodes));
        EXPECT_EQ(typesOf(orrery::getUserFacingNodeDefinitions(c.beta, c.subnodes)), c.types);
    }
}

TEST_F(NodeTypeQueriesTest, CreatableTypesComeWithCategoriesSortedByName) {
    const std::vector<orrery::NodeTypeNameCategory> entries =
        orrery::getUserFacingNodesAndCategories(true, &texts);
    std::vector<std::string> listed;
    for (const orrery::NodeTypeNameCategory& entry : entries)
        listed.push_back(entry.niceName + " " + entry.nodeType + " " + std::to_string(entry.category));
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Glow glow 2", "Mixer mixer 1", "Rect rect 2", "Trial trial 3",
                                        "Trial 2 Trial2 3", "Wave wave 1", "a Counter counter 3"}));
}

TEST_F(NodeTypeQueriesTest, InputConstraintsNameTheTypesThatMayFeedAnAttribute) {
    const NodeDefinition* rect = registry.definition("rect");
    const AttributeDefinition* target = rect->getAttribute("target");
    EXPECT_TRUE(orrery::matchesInputConstraint(target, rect));
    EXPECT_FALSE(orrery::matchesInputConstraint(target, registry.definition("glow")));
    EXPECT_EQ(typesOf(orrery::getInputConstraintCandidates(target, false, false)),
              std::vector<std::string>{"rect"});
    EXPECT_TRUE(orrery::getInputConstraintCandidates(nullptr, true, true).empty());
    EXPECT_TRUE(orrery::getInputConstraintCandidates(rect->getAttribute("anything"), true, true).empty());

    const AttributeDefinition* anything = rect->getAttribute("anything");
    EXPECT_EQ(typesOf(orrery::getConnectableNodeDefinitions(anything, "filter", false, false)),
              (std::vector<std::string>{"glow", "wave"}));
    EXPECT_EQ(typesOf(orrery::getConnectableNodeDefinitions(target, "filter", false, false)),
              std::vector<std::string>{});
}

TEST_F(NodeTypeQueriesTest, NamesSortByTheirBytes) {
    EXPECT_EQ(orrery::getSortedIndices({"b", "a", "B"}), (std::vector<uint64_t>{2, 1, 0}));
    EXPECT_EQ(orrery::getSortedIndices({"ab", "a"}), (std::vector<uint64_t>{1, 0}));
    EXPECT_TRUE(orrery::getSortedIndices({}).empty());
    EXPECT_TRUE(orrery::getNiceNames({}, &texts).empty());
    EXPECT_EQ(orrery::getNiceNames({registry.definition("counter"), registry.definition("glow")}, &texts),
              (std::vector<std::string>{"a Counter", "Glow"}));
}

} // namespace

#include "applayer/commands/NodeDuplication.h"
#include "api/CommandRegistry.h"
#include "applayer/commands/ApiCommand.h"
#include "applayer/commands/NodeTreeHelpers.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"
#include "tests/applayer/commands/CommandTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string>* deserialized = nullptr;
bool yieldsCopy = true;

// "deserialize": notes the fragment's resource type, the action and the tracked node, and makes an "item"
// as the copy (or none).
class DeserializeStep : public ApiCommand {
public:
    static constexpr const char* commandName = "deserialize";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
    void execute() override {
        const auto fragment = nlohmann::json::parse(getArg("data").as<std::string>());
        deserialized->push_back(fragment.value("resourceType", "") + " " +
                                std::to_string(getArg("action").as<int>()) + " " +
                                getArg("trackNode").as<std::string>());
        result = Var(yieldsCopy ? api->scene()->createNode("item", "")->getId() : std::string());
        succeeded = true;
    }
};

class NodeDuplicationTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        deserialized = &fragments;
        yieldsCopy = true;
        app.commandRegistry()->registerCommand<DeserializeStep>();
        registerJournalCommand("reorder");
    }
    NodeBase* under(NodeBase* parent) {
        NodeBase* node = add("item");
        app.scene()->parentNode(node->getId(), parent->getId(), false, false);
        return node;
    }

    std::vector<std::string> fragments;
};

TEST_F(NodeDuplicationTest, CopiesLandRightBelowTheirSource) {
    NodeBase* group = add("item");
    under(group);
    under(group);
    add("item");
    const auto children = [group] { return group->hierarchy()->getChildNodes(); };
    const struct {
        const char* source;
        std::function<NodeBase*()> node;
        bool parented;
        bool reordered;
    } cases[] = {
        {"the topmost child", [&] { return children().front(); }, true, false},
        {"a lower child", [&] { return children().back(); }, true, true},
        {"a top-level node", [this] { return app.getNode("item#4"); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        journal.clear();
        fragments.clear();
        NodeBase* source = c.node();
        NodeBase* above = getNodeAbove(source);
        const std::string copy = orrery::duplicateNode(&app, source, false);
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(fragments, (std::vector<std::string>{"orrery.component.duplicate 6 " + source->getId()}));
        std::vector<std::string> steps;
        if (c.parented)
            steps.push_back("parent keepGlobalTransform=false node=" + copy + " parent=" + group->getId());
        if (c.reordered)
            steps.push_back("reorder node=" + copy + " under=" + above->getId());
        EXPECT_EQ(journal, steps);
    }
}

TEST_F(NodeDuplicationTest, ANodeThatYieldsNoCopyAnswersAnEmptyId) {
    yieldsCopy = false;
    NodeBase* group = add("item");
    std::vector<std::string> ids{orrery::duplicateNode(&app, under(group), false), "item#9", ""};
    EXPECT_EQ(ids.front(), "");
    EXPECT_TRUE(journal.empty());
    removeEmptyIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"item#9"}));
}

TEST_F(NodeDuplicationTest, NestedNodesAndDescendantNames) {
    NodeBase* group = add("item");
    NodeBase* child = under(group);
    NodeBase* loose = add("item");
    std::vector<NodeBase*> nodes{group, child, loose};
    removeNestedNodes(nodes);
    EXPECT_EQ(nodes, (std::vector<NodeBase*>{group, loose}));

    app.scene()->parentNode(group->getId(), comp->getId(), false, false);
    nodes = {comp, group};
    removeNestedNodes(nodes);
    EXPECT_EQ(nodes, (std::vector<NodeBase*>{comp, group}));

    NodeBase* second = under(group);
    for (NodeBase* node : {group, child, second})
        app.scene()->setNodeName(node->getId(), "name of " + node->getId());
    std::vector<std::string> names;
    collectDescendantNiceNames(comp, names);
    // A node parented later lies above its older siblings.
    EXPECT_EQ(names, (std::vector<std::string>{"name of " + group->getId(), "name of " + second->getId(),
                                               "name of " + child->getId()}));
    collectDescendantNiceNames(nullptr, names);
    EXPECT_EQ(names.size(), 3u);
}

} // namespace

#include "api/CallbackManager.h"
#include "core/graph/Attribute.h"
#include "core/graph/CommandManager.h"
#include "core/graph/ControlCenter.h"
#include "core/graph/DependencyGraph.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/VarBool.h"
#include "core/values/VarDouble.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"
#include "core/values/VarTuple.h"
#include "tests/applayer/commands/CommandTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ListAttributeCommandsTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        registerJournalCommand("removeControlCenter");
        item = add("item");
        QObject::connect(app.callbackManager(), &CallbackManager::attributeListIndexAdded,
                         [this](const std::string& node, const std::string& attr) {
                             announced.push_back("added " + node + "." + attr);
                         });
        QObject::connect(app.callbackManager(), &CallbackManager::attributeListIndexDeleted,
                         [this](const std::string& node, const std::string& attr) {
                             announced.push_back("deleted " + node + "." + attr);
                         });
        log.clear();
    }

    size_t count() { return item->getNodeAttribute("values")->getChildren().size(); }
    double value(int index) { return item->getAttr("values." + std::to_string(index)).as<double>(); }
    // Appends elements holding the values.
    void fill(std::initializer_list<double> values) {
        for (const double v : values) {
            const int index = item->insertIndexForAttribute("values", -1);
            item->setAttr("values." + std::to_string(index), Var(v));
        }
    }
    void connect(const std::string& source, const std::string& target) {
        ASSERT_FALSE(
            app.scene()->graph()->connectAttributes(AttributePath(source), AttributePath(target)).empty())
            << source << " -> " << target;
    }
    CommandManager* manager() { return app.commandManager(); }

    NodeBase* item = nullptr;
    std::vector<std::string> announced;
};

TEST_F(ListAttributeCommandsTest, InsertAppendsADefaultElementAndUndoRemovesIt) {
    EXPECT_EQ(run("insertListAttribute", {Var("attr"), Var("item#1.values")}).as<int>(), 0);
    manager()->undo();
    fill({1, 2, 3, 4, 5});
    EXPECT_EQ(run("insertListAttribute", {Var("attr"), Var("item#1.values")}).as<int>(), 5);
    EXPECT_EQ(value(5), 0.0);
    EXPECT_EQ(run("insertListAttribute", {Var("attr"), Var("item#1.values")}).as<int>(), 6);
    manager()->undo();
    EXPECT_EQ(count(), 6u);
    EXPECT_EQ(value(4), 5.0);
    manager()->undo();
    EXPECT_EQ(count(), 5u);
}

TEST_F(ListAttributeCommandsTest, RedoOfAnInsertAppendsTheElementAgain) {
    fill({1, 2});
    run("insertListAttribute", {Var("attr"), Var("item#1.values")});
    manager()->undo();
    manager()->redo();
    EXPECT_EQ(count(), 3u);
    manager()->undo();
    EXPECT_EQ(count(), 2u);
}

TEST_F(ListAttributeCommandsTest, RunsOnWhatIsNoListOrNoElementChangeNothing) {
    fill({1});
    const struct {
        const char* command;
        std::vector<Var> args;
    } cases[] = {
        {"insertListAttribute", {}},
        {"insertListAttribute", {Var("attr"), Var("item#1")}},
        {"insertListAttribute", {Var("attr"), Var("nothing#1.values")}},
        {"insertListAttribute", {Var("attr"), Var("item#1.a")}},
        {"insertListAttribute", {Var("attr"), Var("item#1.values.0")}},
        {"eraseListAttribute", {Var("attr"), Var("item#1.values")}},
        {"eraseListAttribute", {Var("attr"), Var("item#1.values.4")}},
        {"eraseListAttributeOnly", {Var("attr"), Var("item#1.values")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::string(" ") + (c.args.empty() ? "" : c.args[1].as<std::string>()));
        run(c.command, c.args);
        EXPECT_EQ(count(), 1u);
        EXPECT_FALSE(manager()->canUndo());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(journal.empty());
    }
    for (const char* command : {"eraseListAttribute", "eraseListAttributeOnly"}) {
        log.clear();
        run(command, {});
        EXPECT_TRUE(log.contains(spdlog::level::debug, std::string(command) + ": Missing attr argument"));
    }
}

TEST_F(ListAttributeCommandsTest, EraseRemovesTheElementWithItsConnectionsAndUndoBringsThemBack) {
    fill({1, 2, 3});
    NodeBase* source = add("item");
    NodeBase* first = add("item");
    NodeBase* second = add("item");
    // The input gives the element the value it holds.
    source->setAttr("a", Var(2.0));
    connect(source->getId() + ".a", "item#1.values.1");
    connect("item#1.values.1", first->getId() + ".a");
    connect("item#1.values.1", second->getId() + ".a");
    comp->getControlCenter()->addAttribute(AttributePath("item#1", "values.1"));

    EXPECT_TRUE(run("eraseListAttribute", {Var("attr"), Var("item#1.values.1")}).as<bool>());
    ASSERT_EQ(journal.size(), 5u);
    std::sort(journal.begin(), journal.begin() + 2);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "disconnect item#1.values.1 " + first->getId() + ".a",
                           "disconnect item#1.values.1 " + second->getId() + ".a",
                           "disconnect " + source->getId() + ".a item#1.values.1",
                           "removeControlCenter attr=values.1 node=item#1",
                           "resetAttribute item#1.values.1",
                       }));
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(value(1), 3.0);
    EXPECT_EQ(announced, (std::vector<std::string>{"deleted item#1.values.1"}));

    manager()->undo();
    EXPECT_EQ(count(), 3u);
    EXPECT_EQ(value(1), 2.0);
    EXPECT_EQ(value(2), 3.0);
    Attribute* restored = item->getNodeAttribute("values.1");
    EXPECT_EQ(restored->inputNode(), source);
    EXPECT_EQ(restored->port().getOutputs().size(), 2u);
    EXPECT_EQ(announced.back(), "added item#1.values");

    manager()->redo();
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(announced.back(), "deleted item#1.values.1");
}

TEST_F(ListAttributeCommandsTest, ACompoundElementLosesItsChildrensOutputsBeforeItsInputs) {
    item->insertIndexForAttribute("pairs", -1);
    NodeBase* source = add("item");
    NodeBase* target = add("item");
    connect(source->getId() + ".pair", "item#1.pairs.0");
    connect("item#1.pairs.0.y", target->getId() + ".a");
    run("eraseListAttribute", {Var("attr"), Var("item#1.pairs.0")});
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "disconnect item#1.pairs.0.y " + target->getId() + ".a",
                           "disconnect " + source->getId() + ".pair item#1.pairs.0",
                           "resetAttribute item#1.pairs.0",
                       }));
    EXPECT_TRUE(item->getNodeAttribute("pairs")->getChildren().empty());
}

class FixOnAttributeTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        registerJournalCommand("addVisibilityArea");
        comp->setRange({0, 249});
    }
};

TEST_F(FixOnAttributeTest, LayersGetAVisibilityAreaOverTheActiveCompositionsRange) {
    NodeBase* layer = add("group");
    NodeBase* other = add("compNode");
    const std::string itemId = add("item")->getId();
    // The layer comes last: it is the one run that leaves an undo step.
    const struct {
        std::string nodeId;
        std::vector<std::string> journal;
    } cases[] = {
        {comp->getId(), {}},
        {other->getId(), {}},
        {itemId, {}},
        {"nothing#1", {}},
        {layer->getId(), {"addVisibilityArea endFrame=250 node=" + layer->getId() + " startFrame=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nodeId);
        journal.clear();
        run("fixOnAttribute", {Var("nodeId"), Var(c.nodeId)});
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(app.commandManager()->canUndo(), !c.journal.empty());
    }
}

} // namespace

#include "api/UndoBlocks.h"
#include "core/graph/Attribute.h"
#include "core/graph/CommandManager.h"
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

#include <string>
#include <vector>

namespace {

class SetAttrTest : public orrery::test::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        item = add("item");
        item->setAttr("a", Var(1.0));
        log.clear();
    }

    double a() { return item->getAttr("a").as<double>(); }
    CommandManager* manager() { return app.commandManager(); }

    NodeBase* item = nullptr;
};

TEST_F(SetAttrTest, RunsThatCannotStartLeaveNoUndoStep) {
    struct Case {
        const char* command;
        std::vector<Var> args;
        const char* logged;
    };
    const Case cases[] = {
        {"setAttr", {Var("name"), Var("item#1.a")}, "Missing arguments for command setAttr"},
        {"setAttr", {Var("value"), Var(2.0)}, "Missing arguments for command setAttr"},
        {"setAttr",
         {Var("name"), Var("item#1.nope"), Var("value"), Var(2.0)},
         "Error: setAttr - Attribute doesn't exist item#1.nope"},
        {"setAttrOnly", {Var("name"), Var("item#1.a")}, "Missing arguments for command setAttrOnly"},
        {"setAttrOnly",
         {Var("name"), Var("item#1.nope"), Var("value"), Var(2.0)},
         "Set Attr: Attribute doesn't exist item#1.nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        log.clear();
        run(c.command, c.args);
        EXPECT_TRUE(log.contains(spdlog::level::debug, c.logged));
        EXPECT_FALSE(manager()->canUndo());
        EXPECT_EQ(a(), 1.0);
    }
}

TEST_F(SetAttrTest, SetsUndoesAndRedoes) {
    run("setAttr", {Var("name"), Var("item#1.a"), Var("value"), Var(4.0)});
    EXPECT_EQ(a(), 4.0);
    manager()->undo();
    EXPECT_EQ(a(), 1.0);
    manager()->redo();
    EXPECT_EQ(a(), 4.0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SetAttrTest, OneGestureOfManyEditsUndoesAsOneStepToTheFirstValue) {
    startUndoBlock(&app, "");
    for (int i = 1; i <= 20; ++i)
        run("setAttr", {Var("name"), Var("item#1.a"), Var("value"), Var(double(10 + i))});
    endUndoBlock(&app);
    EXPECT_EQ(a(), 30.0);
    log.clear();
    manager()->undo();
    // The entry names its children: one merged edit, not twenty.
    EXPECT_TRUE(log.contains(spdlog::level::info, "Undo (Set Attribute (3))"));
    EXPECT_EQ(a(), 1.0);
    EXPECT_FALSE(manager()->canUndo());
    manager()->redo();
    EXPECT_EQ(a(), 30.0);
}

TEST_F(SetAttrTest, EditsOfDifferentAttributesDoNotMerge) {
    startUndoBlock(&app, "");
    run("setAttr", {Var("name"), Var("item#1.a"), Var("value"), Var(2.0)});
    run("setAttr", {Var("name"), Var("item#1.pair"), Var("value"), Var(num2<double>{1, 2})});
    endUndoBlock(&app);
    log.clear();
    manager()->undo();
    EXPECT_TRUE(log.contains(spdlog::level::info, "Undo (Set Attribute (3)), (Set Attribute (3))"));
}

TEST_F(SetAttrTest, AnOutputAttributeIsRefusedButTheEditIsRecorded) {
    const double before = item->getNodeAttribute("sum")->internalValue().as<double>();
    run("setAttr", {Var("name"), Var("item#1.sum"), Var("value"), Var(5.0)});
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "Attempting to set a read only attribute (this attribute is an output "
                             "attribute): item#1.sum"));
    EXPECT_EQ(item->getNodeAttribute("sum")->internalValue().as<double>(), before);
    EXPECT_TRUE(manager()->canUndo());
}

TEST_F(SetAttrTest, AnimatedAttributesAreKeyedAtTheGivenOrCurrentFrame) {
    animate(item, "a");
    comp->setTime(7);
    run("setAttr", {Var("name"), Var("item#1.a"), Var("value"), Var(2.0), Var("frame"), Var(12)});
    run("setAttr", {Var("name"), Var("item#1.a"), Var("value"), Var(3.0)});
    EXPECT_EQ(journal, (std::vector<std::string>{"keyframe item#1.a 12 2", "keyframe item#1.a 7 3"}));
}

TEST_F(SetAttrTest, AnAnimatedChildOfACompoundIsKeyedWithItsOwnValue) {
    animate(item, "pair.y");
    run("setAttr",
        {Var("name"), Var("item#1.pair"), Var("value"), Var(num2<double>{4, 5}), Var("frame"), Var(3)});
    EXPECT_EQ(journal, (std::vector<std::string>{"keyframe item#1.pair.y 3 5"}));
}

TEST_F(SetAttrTest, ATimeMarkerFollowsTheCompositionRangeWhenMadeRelative) {
    NodeBase* marker = add("timeMarker");
    const std::string path = marker->getId() + ".useRelPlacement";
    Attribute* range = marker->getNodeAttribute("frameRange");
    run("setAttr", {Var("name"), Var(path), Var("value"), Var(false)});
    EXPECT_TRUE(journal.empty());
    run("setAttr", {Var("name"), Var(path), Var("value"), Var(true)});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"connect compNode#1.frameRange " + marker->getId() + ".frameRange"}));
    EXPECT_TRUE(marker->getAttr("useRelPlacement").as<bool>());
    EXPECT_EQ(range->inputNode(), comp);
    journal.clear();
    run("setAttr", {Var("name"), Var(path), Var("value"), Var(true)});
    EXPECT_TRUE(journal.empty());
    manager()->undo();
    manager()->undo();
    EXPECT_FALSE(marker->getAttr("useRelPlacement").as<bool>());
    EXPECT_EQ(range->inputNode(), nullptr);
}

TEST_F(SetAttrTest, UndoOfAnEditWhoseNodeIsGoneChangesNothing) {
    run("setAttrOnly", {Var("name"), Var("item#1.a"), Var("value"), Var(2.0)});
    std::unique_ptr<NodeBase> removed = app.scene()->graph()->takeNode("item#1");
    log.clear();
    manager()->undo();
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.rfind("Undo", 0), 0u) << line.text;
    EXPECT_EQ(removed->getAttr("a").as<double>(), 2.0);
}

} // namespace

#include "api/CommandExecution.h"
#include "api/AppBase.h"
#include "api/CommandRegistry.h"
#include "api/UndoBlocks.h"
#include "core/graph/CommandManager.h"
#include "tests/api/JournalCommands.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::executeCommandWithArgs;
using orrery::test::journal;
using Lines = std::vector<std::string>;

class CommandExecutionTest : public orrery::test::LogCaptureTest {
public:
    void SetUp() override {
        journal().clear();
        app.commandRegistry()->registerCommand<orrery::test::AppendCommand>();
        app.commandRegistry()->registerCommand<orrery::test::AppendTwiceCommand>();
    }

    Var append(const std::string& text) {
        return executeCommandWithArgs(&app, "append", {Var("text"), Var(text)});
    }

    Lines undoAll() {
        journal().clear();
        while (app.commandManager()->canUndo())
            app.commandManager()->undo();
        return journal();
    }

    AppBase app;
};

TEST_F(CommandExecutionTest, RunsRegisteredCommandsUndoablyAndHandsBackTheirResult) {
    EXPECT_EQ(append("a").as<int>(), 1);
    EXPECT_EQ(append("b").as<int>(), 2);
    EXPECT_EQ(undoAll(), (Lines{"b undo", "a undo"}));
    app.commandManager()->redo();
    EXPECT_EQ(journal().back(), "a redo");
}

TEST_F(CommandExecutionTest, EachRequestBuildsAFreshCommandWithItsOwnArguments) {
    CommandRegistry& registry = *app.commandRegistry();
    registry.runCommand(app.commandManager(), "append", {{"text", Var("x")}});
    registry.runCommand(app.commandManager(), "append", {{"text", Var("y")}});
    EXPECT_EQ(undoAll(), (Lines{"y undo", "x undo"}));
}

TEST_F(CommandExecutionTest, ACommandThatDidNothingLeavesNoUndoStepAndNoResult) {
    append("a");
    EXPECT_FALSE(executeCommandWithArgs(&app, "append", {}).isValid());
    EXPECT_EQ(undoAll(), (Lines{"a undo"}));
}

TEST_F(CommandExecutionTest, StepsOfARunningBlockBecomeItsChildren) {
    executeCommandWithArgs(&app, "appendTwice", {Var("text"), Var("a")});
    EXPECT_EQ(journal(), (Lines{"a do", "a! do"}));
    EXPECT_EQ(undoAll(), (Lines{"a! undo", "a undo"}));
}

TEST_F(CommandExecutionTest, RefusedRequestsLogOneErrorAndRunNothing) {
    struct Case {
        std::string name;
        std::string command;
        std::vector<Var> args;
        std::string error;
    };
    const Case cases[] = {
        {"unregistered name", "nothing", {}, "Command 'nothing' is not registered."},
        {"a name without its value",
         "append",
         {Var("text")},
         "Arguments of command 'append' must alternate names and values."},
        {"a value where a name belongs",
         "append",
         {Var(3), Var("a")},
         "Arguments of command 'append' must alternate names and values."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        journal().clear();
        EXPECT_FALSE(executeCommandWithArgs(&app, c.command, c.args).isValid());
        EXPECT_TRUE(journal().empty());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(spdlog::level::err, c.error));
    }
    EXPECT_FALSE(app.commandManager()->canUndo());
}

TEST_F(CommandExecutionTest, ASecondRegistrationOfANameKeepsTheFirstFactory) {
    app.commandRegistry()->registerCommand("append",
                                           [](Api*, const CommandRegistry::ArgumentMap&) -> Command* {
                                               ADD_FAILURE() << "the second factory was called";
                                               return nullptr;
                                           });
    EXPECT_TRUE(log.contains(spdlog::level::err, "Command 'append' is already registered."));
    EXPECT_EQ(append("a").as<int>(), 1);
}

TEST_F(CommandExecutionTest, UndoBlocksGatherOneUserActionAndNest) {
    append("before");
    startUndoBlock(&app, "Action");
    append("a");
    startUndoBlock(&app, "Inner");
    append("b");
    endUndoBlock(&app);
    append("c");
    endUndoBlock(&app);
    app.commandManager()->undo();
    EXPECT_EQ(journal(), (Lines{"before do", "a do", "b do", "c do", "c undo", "b undo", "a undo"}));
    EXPECT_EQ(undoAll(), (Lines{"before undo"}));
}

} // namespace

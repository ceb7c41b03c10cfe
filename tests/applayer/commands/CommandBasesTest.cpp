#include "api/CommandExecution.h"
#include "api/CommandRegistry.h"
#include "applayer/commands/ApiCommand.h"
#include "applayer/commands/ApiCommandBlock.h"
#include "applayer/commands/CommandArguments.h"
#include "core/graph/CommandManager.h"
#include "core/values/VarBool.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"
#include "tests/applayer/commands/CommandTestSupport.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using orrery::test::CommandTest;

std::vector<std::string> notes;

// "note": requires "text"; notes "<text> do|undo|redo"; a note whose text starts with "&" merges into the
// one before, joining their texts.
class NoteCommand : public ApiCommand {
public:
    static constexpr const char* commandName = "note";
    using ApiCommand::ApiCommand;
    std::string name() const override { return commandName; }
    void execute() override {
        if (!checkRequiredArgs({"text"}))
            return;
        notes.push_back(text() + " do");
        succeeded = true;
    }

protected:
    void onUndo() override { notes.push_back(text() + " undo"); }
    void onRedo() override { notes.push_back(text() + " redo"); }
    bool canMergeWithApiCommand(const ApiCommand* other) const override {
        return other->getArg("text").as<std::string>().starts_with("&");
    }
    bool mergeApiCommand(ApiCommand* other) override {
        args["text"] = Var(text() + other->getArg("text").as<std::string>());
        return true;
    }

private:
    std::string text() const { return getArg("text").as<std::string>(); }
};

// "notes": runs "note" once for each character of "texts" and logs "notes ran".
class NotesCommand : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "notes";
    using ApiCommandBlock::ApiCommandBlock;
    std::string name() const override { return commandName; }
    void execute() override {
        spdlog::info("notes ran");
        for (const char text : getArg("texts").as<std::string>())
            orrery::executeCommandWithArgs(api, "note", {Var("text"), Var(std::string(1, text))});
        succeeded = true;
    }
};

// A plain engine command named "note".
class PlainNote : public Command {
public:
    std::string name() const override { return "note"; }
};

class CommandBasesTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        app.commandRegistry()->registerCommand<NoteCommand>();
        app.commandRegistry()->registerCommand<NotesCommand>();
        notes.clear();
    }
};

TEST(CommandArguments, OptionalArgumentsAreEmptyWhenAbsentAndConvertWhereVarConverts) {
    const std::unordered_map<std::string, Var> args{{"flag", Var(1)}, {"text", Var(std::string("a"))}};
    EXPECT_EQ(orrery::getOptionalArg<bool>(args, "flag"), std::optional<bool>(true));
    EXPECT_EQ(orrery::getOptionalArg<int>(args, "flag"), std::optional<int>(1));
    EXPECT_EQ(orrery::getOptionalArg<std::string>(args, "text"), std::optional<std::string>("a"));
    EXPECT_EQ(orrery::getOptionalArg<bool>(args, "absent"), std::nullopt);
}

TEST_F(CommandBasesTest, AMissingRequiredArgumentLeavesNoUndoStep) {
    orrery::executeCommandWithArgs(&app, "note", {Var("text"), Var("a")});
    log.clear();
    orrery::executeCommandWithArgs(&app, "note", {});
    EXPECT_TRUE(log.contains(spdlog::level::debug, "note: Missing text argument"));
    app.commandManager()->undo();
    EXPECT_EQ(notes, (std::vector<std::string>{"a do", "a undo"}));
    EXPECT_FALSE(app.commandManager()->canUndo());
}

TEST_F(CommandBasesTest, BlocksReplayTheirChildrenWithoutRunningAgain) {
    orrery::executeCommandWithArgs(&app, "notes", {Var("texts"), Var("123")});
    app.commandManager()->undo();
    app.commandManager()->redo();
    EXPECT_EQ(notes, (std::vector<std::string>{"1 do", "2 do", "3 do", "3 undo", "2 undo", "1 undo", "1 redo",
                                               "2 redo", "3 redo"}));
    int runs = 0;
    for (const auto& text : log.texts())
        runs += text == "notes ran";
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandBasesTest, ABlockThatRanNoStepStaysAsAnEmptyEntry) {
    orrery::executeCommandWithArgs(&app, "notes", {Var("texts"), Var("")});
    ASSERT_TRUE(app.commandManager()->canUndo());
    app.commandManager()->undo();
    app.commandManager()->redo();
    EXPECT_TRUE(notes.empty());
}

TEST_F(CommandBasesTest, ApplicationCommandsMergeOnlyWithApplicationCommands) {
    CommandBlock block;
    auto* first = new NoteCommand(&app);
    first->setArgs({{"text", Var("a")}});
    ASSERT_TRUE(block.addChild(first));
    NoteCommand second(&app);
    second.setArgs({{"text", Var("&b")}});
    EXPECT_FALSE(block.addChild(&second));
    EXPECT_EQ(first->getArg("text").as<std::string>(), "a&b");
    EXPECT_TRUE(block.addChild(new PlainNote));
}

} // namespace

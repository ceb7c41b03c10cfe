#include "core/graph/CommandManager.h"
#include "core/graph/CommandBlock.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes "<label> do|undo|redo" into a journal; optionally fails, refuses the history, merges with
// commands of its own name, or runs further commands while it executes.
class JournalCommand : public Command {
public:
    JournalCommand(Journal& journal, std::string label, std::string commandName = "setAttr")
        : journal_(journal), label_(std::move(label)), name_(std::move(commandName)) {}

    void execute() override {
        journal_.push_back(label_ + " do");
        if (during)
            during();
        succeeded = succeeds;
    }
    std::string name() const override { return name_; }

    bool succeeds = true;
    bool mergesWithSameName = false;
    std::function<void()> during;

protected:
    void onUndo() override { journal_.push_back(label_ + " undo"); }
    void onRedo() override { journal_.push_back(label_ + " redo"); }
    bool merge(Command* other) override {
        label_ += "+" + static_cast<JournalCommand*>(other)->label_;
        return true;
    }
    bool canMergeWith(const Command*) const override { return mergesWithSameName; }

private:
    Journal& journal_;
    std::string label_;
    std::string name_;
};

class CommandManagerTest : public orrery::test::LogCaptureTest {
public:
    std::unique_ptr<JournalCommand> command(const std::string& label, std::string name = "setAttr") {
        return std::make_unique<JournalCommand>(journal, label, std::move(name));
    }

    void run(const std::string& label) { manager.runCommand(command(label), {}); }

    void runFailing(const std::string& label) {
        auto failing = command(label);
        failing->succeeds = false;
        manager.runCommand(std::move(failing), {});
    }

    void typing(const std::string& label) {
        manager.startOrContinueUndoGroup("Typing");
        auto typed = command(label, "setText");
        typed->mergesWithSameName = true;
        manager.runCommand(std::move(typed), {});
    }

    std::vector<std::string> undoAll() {
        journal.clear();
        while (manager.canUndo())
            manager.undo();
        return journal;
    }

    Journal journal;
    std::int64_t now = 0;
    CommandManager manager{[this] { return now; }};
};

TEST_F(CommandManagerTest, HistoryEdgeCases) {
    struct Case {
        std::string name;
        std::function<void(CommandManagerTest&)> actions;
        int undoIndex;
        std::vector<std::string> undone;
    };
    const Case cases[] = {
        {"three runs make three entries",
         [](CommandManagerTest& t) {
             t.run("a");
             t.run("b");
             t.run("c");
         },
         2,
         {"c undo", "b undo", "a undo"}},
        {"a new run after undos drops the redo tail",
         [](CommandManagerTest& t) {
             t.run("a");
             t.run("b");
             t.run("c");
             t.manager.undo();
             t.manager.undo();
             t.run("d");
         },
         1,
         {"d undo", "a undo"}},
        {"an undo block is one entry, undone last first",
         [](CommandManagerTest& t) {
             t.manager.startUndoBlock("Move Layers");
             t.run("a");
             t.run("b");
             t.manager.finishUndoBlock();
         },
         0,
         {"b undo", "a undo"}},
        {"an empty undo block leaves no entry",
         [](CommandManagerTest& t) {
             t.run("a");
             t.manager.startUndoBlock("Nothing");
             t.manager.finishUndoBlock();
         },
         0,
         {"a undo"}},
        {"a failed or unrecordable command leaves no entry",
         [](CommandManagerTest& t) {
             t.runFailing("a");
             auto unrecordable = t.command("b");
             unrecordable->undoable = false;
             t.manager.runCommand(std::move(unrecordable), {});
         },
         -1,
         {}},
        {"an undo block whose command fails keeps the redo tail",
         [](CommandManagerTest& t) {
             t.run("a");
             t.run("b");
             t.manager.undo();
             t.manager.startUndoBlock("Failed");
             t.runFailing("c");
             t.manager.finishUndoBlock();
             EXPECT_TRUE(t.manager.canRedo());
         },
         0,
         {"b undo", "a undo"}},
        {"undo closes an open undo block and undoes it whole",
         [](CommandManagerTest& t) {
             t.run("a");
             t.manager.startUndoBlock("Open");
             t.run("b");
             t.run("c");
             t.manager.undo();
             t.manager.redo();
         },
         1,
         {"c undo", "b undo", "a undo"}},
        {"typing within half a second is one entry",
         [](CommandManagerTest& t) {
             t.typing("h");
             t.now += 300'000'000;
             t.typing("i");
             t.now += 500'999'999;
             t.typing("!");
         },
         0,
         {"h+i+! undo"}},
        {"a pause of 501 ms starts a new entry",
         [](CommandManagerTest& t) {
             t.typing("h");
             t.now += 501'000'000;
             t.typing("i");
         },
         1,
         {"i undo", "h undo"}},
        {"a run without the group call closes the group's entry",
         [](CommandManagerTest& t) {
             t.typing("h");
             t.typing("i");
             t.run("x");
         },
         1,
         {"x undo", "h+i undo"}},
        {"commands run inside a simple command join it",
         [](CommandManagerTest& t) {
             auto outer = t.command("outer");
             outer->during = [&t] { t.run("inner"); };
             t.manager.runCommand(std::move(outer), {});
             t.run("later");
         },
         1,
         {"later undo", "inner undo", "outer undo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        c.actions(*this);
        EXPECT_EQ(manager.getHash() != 0, c.undoIndex >= 0);
        int index = -1;
        while (manager.canUndo()) {
            manager.undo();
            ++index;
        }
        EXPECT_EQ(index, c.undoIndex);
        while (manager.canRedo())
            manager.redo();
        EXPECT_EQ(undoAll(), c.undone);
    }
}

TEST_F(CommandManagerTest, PendingCommandsLandInTheirOwnEntry) {
    auto outer = command("outer");
    outer->during = [this] { run("inner"); };
    manager.runCommand(std::move(outer), {});
    manager.startUndoBlock("Later");
    run("later");
    manager.finishUndoBlock();
    manager.undo();
    journal.clear();
    manager.undo();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner undo", "outer undo"}));
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(CommandManagerTest, BlockNamesBeforeAndAfterTheFirstRun) {
    manager.startUndoBlock("First");
    manager.startUndoBlock("Second");
    run("a");
    manager.startUndoBlock("Third");
    run("b");
    manager.finishUndoBlock();
    manager.finishUndoBlock();
    manager.finishUndoBlock();
    manager.undo();
    EXPECT_TRUE(log.contains(spdlog::level::info, "Undo (Second)"));
}

TEST_F(CommandManagerTest, RunsDuringUndoAreRefused) {
    run("first");
    struct UndoRunner : JournalCommand {
        using JournalCommand::JournalCommand;
        CommandManager* manager = nullptr;
        Journal* journal = nullptr;

    protected:
        void onUndo() override {
            manager->runCommand(std::make_unique<JournalCommand>(*journal, "late"), {});
        }
    };
    auto runner = std::make_unique<UndoRunner>(journal, "runner");
    runner->manager = &manager;
    runner->journal = &journal;
    manager.runCommand(std::move(runner), {});
    manager.undo();
    EXPECT_TRUE(log.contains(spdlog::level::err, "Error: New commands cannot be run during undo/redo."));
    EXPECT_TRUE(manager.canUndo());
    EXPECT_TRUE(manager.canRedo());
    EXPECT_FALSE(manager.isUndoRedo());
}

TEST_F(CommandManagerTest, EmptyHistoryAndReset) {
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Nothing to undo."));
    manager.redo();
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Nothing to redo."));
    EXPECT_EQ(manager.getBusyMessage(), "Please wait for the running process to finish.");

    auto resetting = command("resetting");
    resetting->during = [this] {
        EXPECT_TRUE(manager.isBusy());
        manager.reset();
    };
    run("kept");
    manager.runCommand(std::move(resetting), {});
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "Warning: Your data might get corrupted. Command Manager cannot be reset "
                             "while running a command."));
    EXPECT_EQ(undoAll(), (std::vector<std::string>{"resetting undo", "kept undo"}));
    manager.reset();
    EXPECT_EQ(manager.getHash(), 0);
    EXPECT_FALSE(manager.canRedo());
}

TEST_F(CommandManagerTest, TheCallbackSeesTheCommandRightAfterItRan) {
    Command* seen = nullptr;
    bool ran = false;
    auto failing = command("a");
    failing->succeeds = false;
    manager.runCommand(std::move(failing), [&](Command* c) {
        seen = c;
        ran = journal.size() == 1;
    });
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(ran);
}

TEST_F(CommandManagerTest, TheHashChangesWithEveryChangeAndRepeatsForTheSameState) {
    std::vector<int> hashes{manager.getHash()};
    run("a");
    hashes.push_back(manager.getHash());
    typing("h");
    hashes.push_back(manager.getHash());
    typing("i");
    hashes.push_back(manager.getHash());
    const int afterTyping = manager.getHash();
    manager.undo();
    hashes.push_back(manager.getHash());
    EXPECT_EQ(manager.getHash(), hashes[1]);
    run("b");
    hashes.push_back(manager.getHash());
    EXPECT_NE(manager.getHash(), afterTyping);
    manager.undo();
    EXPECT_EQ(manager.getHash(), hashes[1]);
    manager.redo();
    EXPECT_EQ(manager.getHash(), hashes.back());
    // Every recorded change gave a new value; only the undo repeated one.
    EXPECT_EQ(std::set<int>(hashes.begin(), hashes.end()).size(), hashes.size() - 1);
}

TEST(CommandBlock, DescriptionsMergingAndOrder) {
    Journal journal;
    UndoBlockCommand named;
    named.setDescription("Move");
    named.setDescription("");
    EXPECT_EQ(named.describe(), "(Move)");
    CommandBlock appLevel;
    appLevel.setDescription("AppLevel");
    EXPECT_EQ(appLevel.describe(), "");
    EXPECT_EQ(JournalCommand(journal, "x").describe(), "(Set Attr)");

    CommandBlock plain;
    EXPECT_TRUE(plain.addChild(new JournalCommand(journal, "a")));
    EXPECT_TRUE(plain.addChild(new JournalCommand(journal, "b", "renameNode")));
    EXPECT_FALSE(plain.addChild(nullptr));
    EXPECT_EQ(plain.describe(), "(Set Attr), (Rename Node)");
    CommandBlock silent;
    silent.addChild(new CommandBlock());
    EXPECT_EQ(silent.describe(), "()");

    CommandBlock merging;
    auto* first = new JournalCommand(journal, "a");
    first->mergesWithSameName = true;
    EXPECT_TRUE(merging.addChild(first));
    const std::unique_ptr<JournalCommand> second = std::make_unique<JournalCommand>(journal, "b");
    EXPECT_FALSE(merging.addChild(second.get()));
    EXPECT_EQ(merging.describe(), "(Set Attr)");

    const auto block = [&journal](bool mergeable) {
        auto* made = mergeable ? new UndoBlockCommand() : new CommandBlock();
        auto* child = new JournalCommand(journal, "m");
        child->mergesWithSameName = true;
        made->addChild(child);
        return made;
    };
    CommandBlock mergingParent;
    EXPECT_TRUE(mergingParent.addChild(block(true)));
    const std::unique_ptr<Command> absorbed(block(true));
    EXPECT_FALSE(mergingParent.addChild(absorbed.get()));
    EXPECT_TRUE(mergingParent.addChild(new CommandBlock()));
    CommandBlock plainParent;
    EXPECT_TRUE(plainParent.addChild(block(false)));
    EXPECT_TRUE(plainParent.addChild(block(false)));
}

TEST(CommandBlock, ChildrenUndoLastFirstAndRedoFirstFirst) {
    Journal journal;
    CommandManager manager;
    manager.startUndoBlock("Three");
    for (const char* label : {"a", "b", "c"})
        manager.runCommand(std::make_unique<JournalCommand>(journal, label), {});
    manager.finishUndoBlock();
    journal.clear();
    manager.undo();
    manager.redo();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c undo", "b undo", "a undo", "a redo", "b redo", "c redo"}));
}

TEST(CommandBlock, PrintHierarchy) {
    orrery::test::LogCapture log;
    Journal journal;
    CommandBlock block;
    block.addChild(new JournalCommand(journal, "a"));
    auto* nested = new CommandBlock();
    nested->addChild(new JournalCommand(journal, "b"));
    block.addChild(nested);
    block.printHierarchy(0);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"block", "  setAttr", "  block", "    setAttr"}));
}

} // namespace

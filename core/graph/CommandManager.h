#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Command;
class CommandBlock;
class UndoBlockCommand;

// Runs every command and keeps the undo history: each recorded command becomes a history entry, a child
// of the block that runs it, or a child of the open undo block that gathers one user action; named groups
// gather one gesture (such as typing) until a pause of more than 500 ms. One thread by contract.
class CommandManager {
public:
    // Steady time in nanoseconds; the groups measure their pauses with it.
    using Clock = std::function<std::int64_t()>;
    using Callback = std::function<void(Command*)>;

    explicit CommandManager(Clock clock = {});
    ~CommandManager();
    CommandManager(const CommandManager&) = delete;
    CommandManager& operator=(const CommandManager&) = delete;

    // Owns the command from the call on; the callback sees it right after it executed.
    void runCommand(std::unique_ptr<Command> command, const Callback& callback);
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    void startUndoBlock(std::string_view name);
    void finishUndoBlock();
    void startOrContinueUndoGroup(const std::string& name);
    void reset();
    bool isBusy() const { return busy_ > 0; }
    std::string getBusyMessage() const;
    bool isUndoRedo() const { return undoing_ || redoing_; }
    // A value that changes with every recorded, merged, undone or redone change and repeats only for the
    // same history state, for comparing with its value at the last save.
    int getHash();

private:
    struct Entry {
        std::unique_ptr<Command> command;
        // Changes whenever the entry does, taken from one counter for the whole history.
        std::int64_t stamp;
    };

    void addCommand(std::unique_ptr<Command> command);
    void createUndoBlock();
    Command* lastCommand() const;
    CommandBlock* lastBlock() const;
    bool isInUndoBlock() const { return undoBlockDepth_ != 0; }
    void setUndoBlockDescription(std::string_view name);
    void removeUndoBlock();
    bool hasValidUndoIndex() const;
    bool isTopLevelRun() const;
    void fileCommand(std::unique_ptr<Command> command, CommandBlock* target);
    void addToBlock(CommandBlock* block, std::unique_ptr<Command> command);
    void touch(const CommandBlock* block);
    void endGroup();
    void startGroup(const std::string& name);
    void continueGroup(const std::string& name);
    bool groupIs(const std::string& name) const;
    bool isInGroup() const { return !currentGroup_.empty(); }

    Clock clock_;
    std::vector<Entry> history_;
    int undoIndex_ = -1;
    std::vector<Command*> running_;
    std::vector<std::unique_ptr<Command>> pending_;
    UndoBlockCommand* undoBlock_ = nullptr;
    // The open undo block until it takes its first command; only then does it enter the history.
    std::unique_ptr<UndoBlockCommand> unfiledUndoBlock_;
    bool closeUndoBlockWhenIdle_ = false;
    std::string pendingDescription_;
    int undoBlockDepth_ = 0;
    bool undoing_ = false;
    bool redoing_ = false;
    int busy_ = 0;
    std::string currentGroup_;
    std::string continueName_;
    std::int64_t lastGroupTime_ = 0;
    std::int64_t stampCounter_ = 0;
};

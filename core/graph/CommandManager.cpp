#include "core/graph/CommandManager.h"

#include "core/graph/CommandBlock.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <utility>

namespace {

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CommandManager::CommandManager(Clock clock) : clock_(clock ? std::move(clock) : Clock(steadyNanoseconds)) {}

CommandManager::~CommandManager() {
    reset();
}

std::string CommandManager::getBusyMessage() const {
    return "Please wait for the running process to finish.";
}

bool CommandManager::canUndo() const {
    return !history_.empty() && undoIndex_ >= 0;
}

bool CommandManager::canRedo() const {
    return !history_.empty() && undoIndex_ + 1 < static_cast<int>(history_.size());
}

bool CommandManager::hasValidUndoIndex() const {
    return !history_.empty() && undoIndex_ >= 0 && undoIndex_ < static_cast<int>(history_.size());
}

int CommandManager::getHash() {
    return hasValidUndoIndex() ? static_cast<int>(history_[static_cast<size_t>(undoIndex_)].stamp) : 0;
}

Command* CommandManager::lastCommand() const {
    return running_.empty() ? nullptr : running_.back();
}

CommandBlock* CommandManager::lastBlock() const {
    return dynamic_cast<CommandBlock*>(lastCommand());
}

bool CommandManager::isTopLevelRun() const {
    return running_.empty() || (running_.size() == 1 && running_.front() == undoBlock_);
}

void CommandManager::addCommand(std::unique_ptr<Command> command) {
    if (!history_.empty())
        history_.erase(history_.begin() + (undoIndex_ + 1), history_.end());
    history_.push_back({std::move(command), ++stampCounter_});
    ++undoIndex_;
}

void CommandManager::touch(const CommandBlock* block) {
    if (!history_.empty() && history_.back().command.get() == block)
        history_.back().stamp = ++stampCounter_;
}

void CommandManager::createUndoBlock() {
    if (undoBlock_ || !running_.empty())
        return;
    unfiledUndoBlock_ = std::make_unique<UndoBlockCommand>();
    undoBlock_ = unfiledUndoBlock_.get();
    undoBlock_->setDescription(pendingDescription_);
    running_.push_back(undoBlock_);
}

void CommandManager::runCommand(std::unique_ptr<Command> command, const Callback& callback) {
    if (undoing_ || redoing_) {
        spdlog::error("Error: New commands cannot be run during undo/redo.");
        return;
    }
    // Groups and undo blocks belong to runs between user actions: a run nested in a running command
    // leaves them alone.
    const bool topLevel = isTopLevelRun();
    if (topLevel && continueName_ != currentGroup_)
        endGroup();
    ++busy_;
    if (undoBlockDepth_ > 0)
        createUndoBlock();
    CommandBlock* target = lastBlock();
    running_.push_back(command.get());
    command->execute();
    if (callback)
        callback(command.get());
    running_.pop_back();
    fileCommand(std::move(command), target);
    if (topLevel)
        continueName_.clear();
    --busy_;
    if (closeUndoBlockWhenIdle_ && isTopLevelRun())
        removeUndoBlock();
}

void CommandManager::addToBlock(CommandBlock* block, std::unique_ptr<Command> command) {
    if (block->addChild(command.get()))
        command.release();
    if (block != undoBlock_)
        return;
    // The undo block enters the history with its first command, which is when the redo tail goes.
    if (unfiledUndoBlock_)
        addCommand(std::move(unfiledUndoBlock_));
    else
        touch(block);
}

void CommandManager::fileCommand(std::unique_ptr<Command> command, CommandBlock* target) {
    const bool recorded = command->undoable && command->succeeded;
    if (target) {
        if (recorded)
            addToBlock(target, std::move(command));
        for (auto& waiting : pending_)
            addToBlock(target, std::move(waiting));
        pending_.clear();
        return;
    }
    if (!running_.empty()) {
        if (recorded)
            pending_.push_back(std::move(command));
        return;
    }
    if (pending_.empty()) {
        if (recorded)
            addCommand(std::move(command));
        return;
    }
    // The commands this run ran inside itself are undone and redone with it, as one entry.
    if (!recorded && pending_.size() == 1) {
        addCommand(std::move(pending_.front()));
    } else {
        auto block = std::make_unique<CommandBlock>();
        if (recorded)
            addToBlock(block.get(), std::move(command));
        for (auto& waiting : pending_)
            addToBlock(block.get(), std::move(waiting));
        addCommand(std::move(block));
    }
    pending_.clear();
}

void CommandManager::undo() {
    endGroup();
    if (undoBlockDepth_ > 0) {
        spdlog::debug("Undo with block count: {}", undoBlockDepth_);
        while (undoBlockDepth_ > 0)
            finishUndoBlock();
    }
    undoing_ = true;
    if (canUndo()) {
        Command* entry = history_[static_cast<size_t>(undoIndex_)].command.get();
        --undoIndex_;
        entry->onUndo();
        spdlog::info("Undo {}", entry->describe());
    } else {
        spdlog::warn("Nothing to undo.");
    }
    undoing_ = false;
}

void CommandManager::redo() {
    endGroup();
    if (undoBlockDepth_ > 0) {
        spdlog::debug("Redo with block count: {}", undoBlockDepth_);
        while (undoBlockDepth_ > 0)
            finishUndoBlock();
    }
    redoing_ = true;
    if (canRedo()) {
        ++undoIndex_;
        Command* entry = history_[static_cast<size_t>(undoIndex_)].command.get();
        entry->onRedo();
        spdlog::info("Redo {}", entry->describe());
    } else {
        spdlog::warn("Nothing to redo.");
    }
    redoing_ = false;
}

void CommandManager::startUndoBlock(std::string_view name) {
    endGroup();
    ++undoBlockDepth_;
    setUndoBlockDescription(name);
}

void CommandManager::setUndoBlockDescription(std::string_view name) {
    if (name.empty())
        return;
    if (!undoBlock_)
        pendingDescription_ = name;
    else if (undoBlock_->getDescription().empty())
        undoBlock_->setDescription(name);
}

void CommandManager::finishUndoBlock() {
    if (undoBlockDepth_ == 0)
        return;
    if (--undoBlockDepth_ == 0)
        removeUndoBlock();
}

void CommandManager::removeUndoBlock() {
    if (!undoBlock_)
        return;
    // A block closed by a command that is still running stays on the running stack until the run ends.
    if (running_.size() > 1) {
        closeUndoBlockWhenIdle_ = true;
        return;
    }
    closeUndoBlockWhenIdle_ = false;
    unfiledUndoBlock_.reset();
    running_.clear();
    undoBlock_ = nullptr;
    pendingDescription_.clear();
}

void CommandManager::endGroup() {
    if (currentGroup_.empty())
        return;
    currentGroup_.clear();
    finishUndoBlock();
}

void CommandManager::startGroup(const std::string& name) {
    startUndoBlock(name);
    currentGroup_ = "(" + name + ")";
    lastGroupTime_ = clock_();
}

void CommandManager::continueGroup(const std::string& name) {
    const std::int64_t now = clock_();
    const std::int64_t interval = now - lastGroupTime_;
    lastGroupTime_ = now;
    if (interval / 1000000 > 500) {
        endGroup();
        startGroup(name);
    }
    continueName_ = "(" + name + ")";
}

bool CommandManager::groupIs(const std::string& name) const {
    return currentGroup_ == "(" + name + ")";
}

void CommandManager::startOrContinueUndoGroup(const std::string& name) {
    if (groupIs(name)) {
        continueGroup(name);
        return;
    }
    endGroup();
    if (!isInUndoBlock()) {
        startGroup(name);
        continueGroup(name);
    }
}

void CommandManager::reset() {
    if (busy_ > 0) {
        spdlog::warn("Warning: Your data might get corrupted. Command Manager cannot be reset while running "
                     "a command.");
        return;
    }
    undoIndex_ = -1;
    undoBlockDepth_ = 0;
    history_.clear();
    undoBlock_ = nullptr;
    unfiledUndoBlock_.reset();
    closeUndoBlockWhenIdle_ = false;
    running_.clear();
    pending_.clear();
}

#pragma once

#include "core/graph/Command.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A command made of child commands that run, undo (last first) and redo as one step.
class CommandBlock : public Command {
public:
    ~CommandBlock() override;
    std::string name() const override;
    std::string describe() const override;

    // Takes the command as a new child and answers true, or merges it into the last child when that is
    // the same command and accepts it, and answers false: the caller still owns a merged command.
    bool addChild(Command* command);
    bool empty() const { return children_.empty(); }
    // Stored as "(text)"; an empty text is ignored.
    void setDescription(std::string_view text);
    const std::string& getDescription() const { return description_; }
    void printHierarchy(int level);

    // Only a mergeable block absorbs a following block of the same name.
    bool mergeable = false;

protected:
    void onUndo() override;
    void onRedo() override;
    bool merge(Command* other) override;
    bool canMergeWith(const Command* other) const override;
    virtual void willUndo();
    virtual void didUndo();
    virtual void willRedo();
    virtual void didRedo();

    void undoChildren();
    void redoChildren();
    bool canMergeChildren(const CommandBlock* other) const;

private:
    // The same command: equal names, and the earlier one accepts the later.
    static bool sameCommand(const Command* earlier, const Command* later);
    Command* lastChild() const;
    std::string getFallbackDescription() const;

    std::vector<std::unique_ptr<Command>> children_;
    mutable std::string fallbackDescription_;
    std::string description_;
};

// The block that gathers the commands of one user action.
class UndoBlockCommand : public CommandBlock {
public:
    UndoBlockCommand();
    ~UndoBlockCommand() override;
};

#pragma once

#include <string>

class CommandBlock;
class CommandManager;

// One undoable change. The command manager runs it once, then records it (it owns it from then on) or
// destroys it; a recorded command alternates between undo and redo. Its registered name identifies it
// for merging and for its default description.
class Command {
public:
    virtual ~Command();
    virtual void execute();
    virtual std::string name() const = 0;
    // The name in words, in parentheses: "setAttr" describes as "(Set Attr)".
    virtual std::string describe() const;

    // Set by execute when it did its work; a command that did nothing is not recorded.
    bool succeeded = false;
    // Cleared by commands that must never enter the undo history.
    bool undoable = true;

protected:
    friend class CommandBlock;
    friend class CommandManager;

    virtual void onUndo();
    // Runs execute again.
    virtual void onRedo();
    virtual bool merge(Command* other);
    virtual bool canMergeWith(const Command* other) const;
};

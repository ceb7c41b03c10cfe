#pragma once

#include "api/CommandAdapter.h"
#include "core/graph/Command.h"

#include <string>
#include <vector>

class Api;

// A single-step application command: an undoable engine command with the arguments of its run and the
// application interface it works through. Two runs collapse into one undo step only when both are
// application commands and the earlier one accepts the later.
class ApiCommand : public Command, public CommandAdapter {
public:
    explicit ApiCommand(Api* api);
    ~ApiCommand() override;

protected:
    bool merge(Command* other) override;
    bool canMergeWith(const Command* other) const override;
    // Absorb a later run of the same command; the later one is then discarded.
    virtual bool mergeApiCommand(ApiCommand* other);
    virtual bool canMergeWithApiCommand(const ApiCommand* other) const;
    // False, with one debug line naming the first absent argument, unless every name is present.
    bool checkRequiredArgs(const std::vector<std::string>& names) const;

    Api* api;
};

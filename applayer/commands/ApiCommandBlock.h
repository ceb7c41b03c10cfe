#pragma once

#include "api/CommandAdapter.h"
#include "core/graph/CommandBlock.h"

#include <string>
#include <vector>

class Api;

// A multi-step application command: its execute runs other commands by name, each of which becomes one
// of its children; undo and redo replay the children, never execute itself.
class ApiCommandBlock : public CommandBlock, public CommandAdapter {
public:
    explicit ApiCommandBlock(Api* api);
    ~ApiCommandBlock() override;

protected:
    // False, with one debug line naming the first absent argument, unless every name is present.
    bool checkRequiredArgs(const std::vector<std::string>& names) const;

    Api* api;
};

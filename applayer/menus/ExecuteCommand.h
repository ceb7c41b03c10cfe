#pragma once

#include "api/CommandExecution.h"
#include "core/values/Var.h"

#include <string>
#include <utility>
#include <vector>

class Api;

namespace orrery {

// Runs the named command with alternating argument names and values (texts, numbers, bools, lists,
// Vars), packed in order into the list of executeCommandWithArgs: one undoable step, or a child step
// while a command block runs. Returns the command's result.
template <typename... Arguments>
Var executeCommand(Api* api, const std::string& name, Arguments&&... arguments) {
    return executeCommandWithArgs(api, name, std::vector<Var>{Var(std::forward<Arguments>(arguments))...});
}

} // namespace orrery

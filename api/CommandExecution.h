#pragma once

#include "core/values/Var.h"

#include <string>
#include <vector>

class Api;

namespace orrery {

// Runs the registered command through the application's command manager, undoably (a child step while a
// command block runs), with args alternating argument names (text) and values; a later value of a name
// replaces an earlier one. Returns the command's result: a created node's id for creating commands, the
// invalid value when the command set none or did not run. An unregistered name, or a list that does not
// alternate text names and values, logs one error line and returns the invalid value.
Var executeCommandWithArgs(Api* api, const std::string& name, const std::vector<Var>& args);

} // namespace orrery

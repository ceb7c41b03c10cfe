#pragma once

#include "core/values/Var.h"

#include <map>
#include <string>

namespace orrery {

// The built-in preferences, made anew at each call: the values a store falls back to for every name
// that the preferences file does not hold.
std::map<std::string, Var> defaultPreferences();

} // namespace orrery

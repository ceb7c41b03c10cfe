#pragma once

#include "core/values/Var.h"

#include <string>
#include <unordered_map>

// The argument holder of every application command: the values of one run by argument name, the
// argument schema the command declares (name to value-type name, or "any") and the result the command
// leaves for whoever ran it. The schema is the command's own description; values are not converted to
// it.
class CommandAdapter {
public:
    CommandAdapter() = default;
    virtual ~CommandAdapter() = default;

    // Replaces the run's values; the factory calls it once, right after building the command.
    void setArgs(const std::unordered_map<std::string, Var>& values);
    bool hasArg(const std::string& name) const;
    // A copy of the value held under the name; the invalid value when there is none.
    Var getArg(const std::string& name) const;

    std::unordered_map<std::string, Var> args;
    std::unordered_map<std::string, std::string> argTypes;
    Var result;
};

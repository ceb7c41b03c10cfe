#pragma once

#include "core/values/Var.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class CommandAdapter;

namespace orrery {

// A command's optional argument: empty when absent, else the value as T, converted where Var converts
// (a value that does not convert reads as T's default after Var's own report).
template <typename T>
std::optional<T> getOptionalArg(const std::unordered_map<std::string, Var>& args, const std::string& name) {
    const auto found = args.find(name);
    if (found == args.end())
        return std::nullopt;
    if (found->second.type() != typeid(T)) {
        Var converted{T{}};
        if (found->second.copy_into(converted))
            return converted.as<T>();
    }
    return found->second.as<T>();
}

// Tests the names in order; the first absent one logs "<command>: Missing <name> argument" at debug
// level and answers false.
bool checkRequiredArgs(const CommandAdapter& adapter, const std::string& commandName,
                       const std::vector<std::string>& names);

} // namespace orrery

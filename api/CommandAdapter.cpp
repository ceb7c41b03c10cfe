#include "api/CommandAdapter.h"

void CommandAdapter::setArgs(const std::unordered_map<std::string, Var>& values) {
    args = values;
}

bool CommandAdapter::hasArg(const std::string& name) const {
    return args.contains(name);
}

Var CommandAdapter::getArg(const std::string& name) const {
    const auto found = args.find(name);
    return found == args.end() ? Var() : found->second;
}

#include "core/values/VarRegistry.h"

#include "core/values/VarHandler.h"

#include <spdlog/spdlog.h>

void VarRegistry::registerType(const VarHandler* handler) {
    std::string name = handler->typeName();
    if (name.empty()) {
        spdlog::critical("Var type can't be empty.");
        return;
    }
    if (handlers_.contains(name)) {
        spdlog::critical("Var type '{}' already registered.", name);
        return;
    }
    handlers_.emplace(std::move(name), handler);
}

const VarHandler* VarRegistry::getHandler(const std::string& name) const {
    auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : found->second;
}

VarRegistry& gVarRegistry() {
    static VarRegistry registry;
    return registry;
}

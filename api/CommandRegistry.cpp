#include "api/CommandRegistry.h"

#include "api/CommandAdapter.h"
#include "core/graph/Command.h"
#include "core/graph/CommandManager.h"

#include <spdlog/spdlog.h>

CommandRegistry::CommandRegistry(Api* api) : api_(api) {}

CommandRegistry::~CommandRegistry() = default;

void CommandRegistry::registerCommand(const std::string& name, const Factory& factory) {
    if (!factories_.emplace(name, factory).second)
        spdlog::error("Command '{}' is already registered.", name);
}

Var CommandRegistry::runCommand(CommandManager* manager, const std::string& name, const ArgumentMap& args) {
    const auto found = factories_.find(name);
    if (found == factories_.end()) {
        spdlog::error("Command '{}' is not registered.", name);
        return {};
    }
    std::unique_ptr<Command> command(found->second(api_, args));
    if (!command)
        return {};
    Var result;
    manager->runCommand(std::move(command), [&result](Command* ran) {
        if (const auto* adapter = dynamic_cast<const CommandAdapter*>(ran))
            result = adapter->result;
    });
    return result;
}

#include "applayer/commands/ApiCommand.h"

#include "applayer/commands/CommandArguments.h"

ApiCommand::ApiCommand(Api* api) : api(api) {}

ApiCommand::~ApiCommand() = default;

bool ApiCommand::merge(Command* other) {
    auto* command = dynamic_cast<ApiCommand*>(other);
    return command && mergeApiCommand(command);
}

bool ApiCommand::canMergeWith(const Command* other) const {
    const auto* command = dynamic_cast<const ApiCommand*>(other);
    return command && canMergeWithApiCommand(command);
}

bool ApiCommand::mergeApiCommand(ApiCommand*) {
    return false;
}

bool ApiCommand::canMergeWithApiCommand(const ApiCommand*) const {
    return false;
}

bool ApiCommand::checkRequiredArgs(const std::vector<std::string>& names) const {
    return orrery::checkRequiredArgs(*this, name(), names);
}

#include "applayer/commands/ApiCommandBlock.h"

#include "applayer/commands/CommandArguments.h"

ApiCommandBlock::ApiCommandBlock(Api* api) : api(api) {}

ApiCommandBlock::~ApiCommandBlock() = default;

bool ApiCommandBlock::checkRequiredArgs(const std::vector<std::string>& names) const {
    return orrery::checkRequiredArgs(*this, name(), names);
}

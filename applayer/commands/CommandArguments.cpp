#include "applayer/commands/CommandArguments.h"

#include "api/CommandAdapter.h"

#include <spdlog/spdlog.h>

namespace orrery {

bool checkRequiredArgs(const CommandAdapter& adapter, const std::string& commandName,
                       const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (!adapter.hasArg(name)) {
            spdlog::debug("{}: Missing {} argument", commandName, name);
            return false;
        }
    }
    return true;
}

} // namespace orrery

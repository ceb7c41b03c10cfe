#include "api/CommandExecution.h"

#include "api/Api.h"
#include "api/CommandRegistry.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

#include <typeinfo>

namespace orrery {

Var executeCommandWithArgs(Api* api, const std::string& name, const std::vector<Var>& args) {
    CommandRegistry::ArgumentMap map;
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 == args.size() || args[i].type() != typeid(std::string)) {
            spdlog::error("Arguments of command '{}' must alternate names and values.", name);
            return {};
        }
        map.insert_or_assign(args[i].as<std::string>(), args[i + 1]);
    }
    return api->commandRegistry()->runCommand(api->commandManager(), name, map);
}

} // namespace orrery

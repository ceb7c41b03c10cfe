#include "applayer/commands/RegisterAppComponents.h"

#include "api/Api.h"
#include "api/CommandRegistry.h"
#include "applayer/commands/AppCommandTable.h"
#include "applayer/commands/NodeUIRegistration.h"

void registerAppComponents(Api* api) {
    registerNodeUIComponents(api);
    registerAppCommands(api);
}

void registerAppCommands(Api* api) {
    CommandRegistry* registry = api->commandRegistry();
    for (const auto& entry : orrery::appCommandTable()) {
        if (entry.factory)
            registry->registerCommand(entry.name, entry.factory);
    }
}

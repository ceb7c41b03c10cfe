#include "api/UndoBlocks.h"

#include "api/Api.h"
#include "core/graph/CommandManager.h"

void startUndoBlock(Api* api, std::string_view name) {
    api->commandManager()->startUndoBlock(name);
}

void endUndoBlock(Api* api) {
    api->commandManager()->finishUndoBlock();
}

void startOrContinueUndoGroup(Api* api, const std::string& name) {
    api->commandManager()->startOrContinueUndoGroup(name);
}

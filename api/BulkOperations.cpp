#include "api/BulkOperations.h"

#include "api/Api.h"
#include "core/graph/DependencyGraph.h"
#include "core/scene/Scene.h"

void startBulkOperation(Api* api) {
    api->scene()->graph()->aquireLock();
}

void endBulkOperation(Api* api) {
    api->scene()->graph()->releaseLock();
}

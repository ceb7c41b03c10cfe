#include "framework/LoadPlugins.h"

#include "applayer/app/DesktopApp.h"
#include "applayer/commands/RegisterAppComponents.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/Scene.h"

void loadPlugins(DesktopApp* app) {
    Scene* scene = app->scene();
    orrery::bindNodeTypesAndClasses(scene->getShaderProvider(), scene->getTextureProvider());
    registerAppComponents(app);
}

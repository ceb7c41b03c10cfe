#include "programs/cli/OrreryCLI.h"

#include "api/CallbackManager.h"
#include "applayer/analytics/NullAnalytics.h"
#include "core/scene/Scene.h"
#include "core/scene/SceneCallbackDelegate.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "framework/LoadPlugins.h"

#include <memory>

OrreryCLI::OrreryCLI() : DesktopApp(std::make_unique<orrery::NullAnalytics>()) {
    loadPlugins(this);
    scene()->setupNewScene(num2<int>(1920, 1080), num2<int>(0, 249), 25.0, false, 0,
                           Color::fromArgb(255, 255, 255, 255));
    callbackManager()->sceneDelegate()->compCreated(scene()->getCompId());
}

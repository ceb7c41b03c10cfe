#include "api/AppBase.h"

#include "api/CallbackManager.h"
#include "api/CommandRegistry.h"
#include "api/PathManager.h"
#include "core/graph/CommandManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/TextRegistry.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/prefs/Preferences.h"
#include "core/util/EventQueue.h"

AppBase::AppBase()
    : pathManager_(std::make_unique<orrery::PathManager>()), textRegistry_(std::make_unique<TextRegistry>()),
      preferences_(std::make_unique<Preferences>()), callbackManager_(std::make_unique<CallbackManager>()),
      commandRegistry_(std::make_unique<CommandRegistry>(this)),
      commandManager_(std::make_unique<CommandManager>()),
      scene_(std::make_unique<Scene>(std::make_unique<DependencyGraph>(), std::make_unique<AssetManager>())) {
    scene_->setGraphCallbackDelegate(callbackManager_->graphDelegate());
    scene_->setSceneCallbackDelegate(callbackManager_->sceneDelegate());
    orrery::setEventQueueHandler([hub = callbackManager_.get()] { hub->runFinishedFutureTasks(); });
}

AppBase::~AppBase() {
    orrery::setEventQueueHandler({});
    destroyScene();
}

Scene* AppBase::scene() {
    return scene_.get();
}

CallbackManager* AppBase::callbackManager() {
    return callbackManager_.get();
}

CommandManager* AppBase::commandManager() {
    return commandManager_.get();
}

CommandRegistry* AppBase::commandRegistry() {
    return commandRegistry_.get();
}

Preferences* AppBase::preferences() {
    return preferences_.get();
}

TextRegistry* AppBase::textRegistry() {
    return textRegistry_.get();
}

orrery::PathManager* AppBase::pathManager() {
    return pathManager_.get();
}

void AppBase::setActivity(int activity) {
    activity_ = activity;
}

int AppBase::activity() {
    return activity_;
}

Gui* AppBase::gui() {
    return nullptr;
}

Playback* AppBase::playback() {
    return nullptr;
}

void AppBase::destroyScene() {
    scene_.reset();
}

#pragma once

#include "api/Api.h"

#include <memory>

// The base of the application object: creates and owns the engine services that Api hands out (the
// scene with its graph and asset manager, the command manager and registry, the signal hub installed as
// the graph's and the scene's delegate, the preferences, the interface texts and the path manager) and
// keeps the current activity.
// While it lives, each flush of the engine's event queue runs the signal hub's finished background tasks.
class AppBase : public Api {
public:
    AppBase();
    ~AppBase() override;
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    Scene* scene() override;
    CallbackManager* callbackManager() override;
    CommandManager* commandManager() override;
    CommandRegistry* commandRegistry() override;
    Preferences* preferences() override;
    TextRegistry* textRegistry() override;
    orrery::PathManager* pathManager() override;
    void setActivity(int activity) override;
    int activity() override;
    Gui* gui() override;
    Playback* playback() override;

protected:
    // Destroys the scene, and with it every node, while the other services still exist; scene() answers
    // null from then on.
    void destroyScene();

private:
    // Declared so that the scene goes first and the signal hub it reports to after it.
    int activity_ = Idle;
    std::unique_ptr<orrery::PathManager> pathManager_;
    std::unique_ptr<TextRegistry> textRegistry_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<CallbackManager> callbackManager_;
    std::unique_ptr<CommandRegistry> commandRegistry_;
    std::unique_ptr<CommandManager> commandManager_;
    std::unique_ptr<Scene> scene_;
};

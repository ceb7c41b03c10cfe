#include "applayer/app/SceneScriptTrust.h"

#include <spdlog/spdlog.h>

#include <atomic>

namespace orrery {

namespace {

std::atomic<bool> trusted{false};
thread_local SceneScriptRun* currentRun = nullptr;

} // namespace

void setSceneScriptsTrusted(bool value) {
    trusted = value;
}

bool sceneScriptsTrusted() {
    return trusted;
}

bool allowSceneScriptCall(const std::string& call, bool storedInScene) {
    if (!storedInScene || trusted) {
        return true;
    }
    spdlog::error(
        "JavaScript: {} refused for a script stored in the scene; allow it with --trust-scene-scripts.",
        call);
    SceneScriptRun::noteRefusal();
    return false;
}

SceneScriptRun::SceneScriptRun(bool storedInScene) : storedInScene_(storedInScene), outer_(currentRun) {
    currentRun = this;
}

SceneScriptRun::~SceneScriptRun() {
    currentRun = outer_;
}

bool SceneScriptRun::storedInScene() {
    return currentRun && currentRun->storedInScene_;
}

void SceneScriptRun::noteRefusal() {
    if (currentRun) {
        ++currentRun->refused_;
    }
}

} // namespace orrery

#include "applayer/app/SceneScriptTrust.h"

#include <spdlog/spdlog.h>

#include <atomic>

namespace orrery {

namespace {

std::atomic<bool> trusted{false};
std::atomic<int> refused{0};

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
    ++refused;
    spdlog::error(
        "JavaScript: {} refused for a script stored in the scene; allow it with --trust-scene-scripts.",
        call);
    return false;
}

int refusedSceneScriptCalls() {
    return refused;
}

} // namespace orrery

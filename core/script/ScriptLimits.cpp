#include "core/script/ScriptLimits.h"

#include <mutex>

namespace orrery {
namespace {

std::mutex& limitsMutex() {
    static std::mutex mutex;
    return mutex;
}

ScriptLimits& currentLimits() {
    static ScriptLimits limits;
    return limits;
}

} // namespace

ScriptLimits scriptLimits() {
    std::lock_guard lock(limitsMutex());
    return currentLimits();
}

void setScriptLimits(const ScriptLimits& limits) {
    std::lock_guard lock(limitsMutex());
    currentLimits() = limits;
}

} // namespace orrery

#pragma once

#include <chrono>
#include <cstddef>

namespace orrery {

// Bounds on what one script may take, so no script in a scene can hang or exhaust the program: a run
// is stopped when it lasts longer than runTime, and a node's own isolate when its heap nears nodeHeap.
struct ScriptLimits {
    std::chrono::milliseconds runTime{10000};
    std::size_t nodeHeapBytes = std::size_t(512) << 20;
};

// The process's limits; isolates made later and runs started later use new values.
ScriptLimits scriptLimits();
void setScriptLimits(const ScriptLimits& limits);

} // namespace orrery

#pragma once

#include <cstdint>

namespace orrery {

// How the segment that leaves a key is shaped. Stored values outside the named
// ones are kept as they are.
enum class KeyInterpolationType : int32_t {
    Bezier = 0,
    Linear = 1,
    Step = 2,
};

} // namespace orrery

#pragma once

#include <cstdint>

namespace orrery {

// Easing applied to the segment that leaves a key; 0 applies none.
enum class EasingMode : int32_t {
    None = 0,
};

} // namespace orrery

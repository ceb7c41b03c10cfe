#pragma once

#include "core/geometry/BasePath.h"

#include <cstdint>

namespace orrery::test {

// Entry kinds, numbered as path verbs.
constexpr uint32_t kMoveEntry = 0;
constexpr uint32_t kLineEntry = 1;
constexpr uint32_t kQuadEntry = 2;
constexpr uint32_t kCubicEntry = 4;
constexpr uint32_t kCloseEntry = 5;

// move, line, close, move, line
inline BasePath twoLegacyContours() {
    BasePath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.close();
    path.moveTo({20, 0});
    path.lineTo({30, 0});
    return path;
}

} // namespace orrery::test

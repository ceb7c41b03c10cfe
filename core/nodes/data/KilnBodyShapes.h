#pragma once

#include "core/geometry/Path.h"
#include "include/core/SkMatrix.h"

#include <cstdint>
#include <vector>

namespace orrery {

// The per-body part of the dynamics solver's output: each body's matrix,
// outline and id.
struct KilnBodyShapes {
    std::vector<SkMatrix> matrices;
    std::vector<Path> paths;
    std::vector<int32_t> shapeTypes;
    int64_t count = 0;
    std::vector<int32_t> ids;
};

} // namespace orrery

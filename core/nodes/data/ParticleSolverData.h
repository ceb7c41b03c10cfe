#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

namespace orrery {

// The value solvers' state: three groups, each of two lists and one value.
struct ParticleSolverData {
    struct Group {
        std::vector<int32_t> indices;
        std::vector<num2<double>> values;
        int64_t frame = 0;
    };

    Group positions;
    Group velocities;
    Group forces;

    // Never equal, so every one is taken as a change.
    bool operator==(const ParticleSolverData&) const { return false; }
};

} // namespace orrery

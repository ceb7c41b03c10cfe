#pragma once

#include "core/values/Num.h"

#include <vector>

namespace orrery {

// What a solver writes for one frame: indices, positions, rotations and the
// indices to remove.
class SolverWriteData {
public:
    SolverWriteData() = default;
    SolverWriteData(const SolverWriteData&) = default;
    SolverWriteData(SolverWriteData&&) noexcept = default;
    SolverWriteData& operator=(const SolverWriteData&) = default;
    SolverWriteData& operator=(SolverWriteData&& other) noexcept;

    // Positions within 0.001, then rotations and indices exactly; the kill
    // indices take no part.
    bool operator==(const SolverWriteData& other) const;

    std::vector<int> indices;
    std::vector<num2<double>> positions;
    std::vector<double> rotations;
    std::vector<int> killIndices;
};

} // namespace orrery

#include "core/nodes/data/SolverWriteData.h"

#include <utility>

namespace orrery {

// Written out so that a move into itself keeps the lists, which a defaulted
// member-wise move would empty.
SolverWriteData& SolverWriteData::operator=(SolverWriteData&& other) noexcept {
    if (this == &other)
        return *this;
    indices = std::move(other.indices);
    positions = std::move(other.positions);
    rotations = std::move(other.rotations);
    killIndices = std::move(other.killIndices);
    return *this;
}

bool SolverWriteData::operator==(const SolverWriteData& other) const {
    return positions == other.positions && rotations == other.rotations && indices == other.indices;
}

} // namespace orrery

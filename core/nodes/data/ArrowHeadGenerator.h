#pragma once

#include <functional>

class PolyMesh;

namespace orrery {

// Builds the head of an arrow for a given stroke width.
struct ArrowHeadGenerator {
    std::function<PolyMesh(double)> generate;

    // Callables cannot be compared, so generators never compare equal.
    bool operator==(const ArrowHeadGenerator&) const { return false; }
};

} // namespace orrery

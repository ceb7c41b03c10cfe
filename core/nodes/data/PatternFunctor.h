#pragma once

#include <functional>

class PolyMesh;

namespace orrery {

class Rect;

// Builds the pattern that fills a rectangle.
struct PatternFunctor {
    std::function<PolyMesh(const Rect&)> pattern;

    // Callables cannot be compared, so patterns never compare equal.
    bool operator==(const PatternFunctor&) const { return false; }
};

} // namespace orrery

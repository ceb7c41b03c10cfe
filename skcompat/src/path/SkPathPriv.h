#pragma once

#include "include/core/SkPath.h"

// What the drawing code knows about a path that its public interface does not say.
class SkPathPriv {
public:
    // Records the convexity of a path its maker knows to be so (skia's drawArc does this), so that the
    // fill takes the walk meant for it whatever the points' rounding says.
    static void SetConvexity(const SkPath& path, bool convex) {
        path.fData->fConvexity.store(convex ? 1 : 0, std::memory_order_relaxed);
    }
};

#pragma once

#include "include/core/SkClipOp.h"

#include <cstdint>

class SkCanvas;

namespace orrery {
struct Path;
}

namespace ShapeRendering {

// A clip applied to a canvas for the lifetime of the scope. Mode 1 also opens a layer, so that what is
// drawn inside the clip is composited as one.
class ClipScope {
public:
    explicit ClipScope(SkCanvas* canvas) : canvas_(canvas) {}
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // An empty path leaves the canvas alone; mode 0 clips anti-aliased, 1 anti-aliased inside a layer,
    // 2 aliased, any other value not at all.
    void applyClip(const orrery::Path& path, int32_t mode, SkClipOp op);

private:
    SkCanvas* canvas_;
    bool active_ = false;
    int32_t mode_ = 0;
};

} // namespace ShapeRendering

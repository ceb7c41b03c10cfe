#pragma once

#include "include/core/SkClipOp.h"

class SkCanvas;

namespace orrery {
struct Path;
}

namespace ShapeRendering {

// A clip applied to a canvas for the lifetime of the scope: when it ends it restores once, and once more
// for mode 1, which also opened a layer.
struct ClipScope {
    explicit ClipScope(SkCanvas* target) : canvas(target) {}
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    SkCanvas* canvas;
    bool active = false;
    int mode = 0;
};

// An empty path leaves the canvas alone. Mode 0 clips anti-aliased; 1 does the same and opens a layer, so
// that what is drawn inside the clip is composited as one; 2 clips with op, aliased; any other value
// saves without clipping.
void applyClip(ClipScope& scope, const orrery::Path& path, int mode, SkClipOp op);

} // namespace ShapeRendering

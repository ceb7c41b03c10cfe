#include "core/render/painting/ClipScope.h"

#include "core/geometry/Path.h"
#include "include/core/SkCanvas.h"

namespace ShapeRendering {

ClipScope::~ClipScope() {
    if (!active)
        return;
    canvas->restore();
    if (mode == 1)
        canvas->restore();
}

void applyClip(ClipScope& scope, const orrery::Path& path, int mode, SkClipOp op) {
    if (path.empty() || !scope.canvas)
        return;
    scope.mode = mode;
    scope.canvas->save();
    if (mode == 0) {
        scope.canvas->clipPath(path.path, SkClipOp::kIntersect, true);
    } else if (mode == 1) {
        scope.canvas->clipPath(path.path, SkClipOp::kIntersect, true);
        scope.canvas->saveLayer(nullptr, nullptr);
    } else if (mode == 2) {
        scope.canvas->clipPath(path.path, op, false);
    }
    scope.active = true;
}

} // namespace ShapeRendering

#include "core/render/painting/ClipScope.h"

#include "core/geometry/Path.h"
#include "include/core/SkCanvas.h"

namespace ShapeRendering {

ClipScope::~ClipScope() {
    if (!active_)
        return;
    canvas_->restore();
    if (mode_ == 1)
        canvas_->restore();
}

void ClipScope::applyClip(const orrery::Path& path, int32_t mode, SkClipOp op) {
    if (path.empty() || !canvas_)
        return;
    mode_ = mode;
    canvas_->save();
    if (mode == 0) {
        canvas_->clipPath(path.path, SkClipOp::kIntersect, true);
    } else if (mode == 1) {
        canvas_->clipPath(path.path, SkClipOp::kIntersect, true);
        canvas_->saveLayer(nullptr, nullptr);
    } else if (mode == 2) {
        canvas_->clipPath(path.path, op, false);
    }
    active_ = true;
}

} // namespace ShapeRendering

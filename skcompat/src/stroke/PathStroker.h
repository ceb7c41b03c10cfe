#pragma once

#include "include/core/SkPaint.h"

class SkPath;

namespace skc {

struct StrokeParams {
    SkScalar width = 1;
    SkScalar miterLimit = 4;
    SkPaint::Cap cap = SkPaint::kButt_Cap;
    SkPaint::Join join = SkPaint::kMiter_Join;
    bool doFill = false;   // also fill the source (stroke-and-fill)
    SkScalar resScale = 1; // > 1 approximates more finely for enlarged drawing
};

// Replaces dst by the outline of src stroked with params (src and dst may be the same).
void strokePath(const SkPath& src, const StrokeParams& params, SkPath* dst);

} // namespace skc

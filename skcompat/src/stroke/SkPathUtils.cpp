#include "include/core/SkPathUtils.h"

#include "include/core/SkMatrix.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkStrokeRec.h"

#include <algorithm>

namespace skpathutils {
namespace {

// The largest scale the matrix applies to a unit vector, ignoring perspective.
SkScalar resScaleForStroking(const SkMatrix& matrix) {
    const SkScalar sx = SkPoint::Length(matrix[SkMatrix::kMScaleX], matrix[SkMatrix::kMSkewY]);
    const SkScalar sy = SkPoint::Length(matrix[SkMatrix::kMSkewX], matrix[SkMatrix::kMScaleY]);
    if (SkScalarsAreFinite(sx, sy)) {
        const SkScalar scale = std::max(sx, sy);
        if (scale > 0) {
            return scale;
        }
    }
    return 1;
}

} // namespace

bool FillPathWithPaint(const SkPath& src, const SkPaint& paint, SkPath* dst, const SkRect* cullRect,
                       const SkMatrix& ctm) {
    if (!src.isFinite()) {
        dst->reset();
        return false;
    }
    SkStrokeRec rec(paint, resScaleForStroking(ctm));
    SkPath effected;
    const SkPath* srcPtr = &src;
    if (SkPathEffect* pe = paint.getPathEffect(); pe && pe->filterPath(&effected, src, &rec, cullRect, ctm)) {
        srcPtr = &effected;
    }
    if (!rec.applyToPath(dst, *srcPtr)) {
        if (srcPtr == &effected) {
            dst->swap(effected);
        } else {
            *dst = *srcPtr;
        }
    }
    if (!dst->isFinite()) {
        dst->reset();
        return false;
    }
    return !rec.isHairlineStyle();
}

bool FillPathWithPaint(const SkPath& src, const SkPaint& paint, SkPath* dst, const SkRect* cullRect,
                       SkScalar resScale) {
    return FillPathWithPaint(src, paint, dst, cullRect, SkMatrix::Scale(resScale, resScale));
}

bool FillPathWithPaint(const SkPath& src, const SkPaint& paint, SkPath* dst) {
    return FillPathWithPaint(src, paint, dst, nullptr, 1);
}

} // namespace skpathutils

#pragma once

#include "include/core/SkScalar.h"

class SkMatrix;
class SkPaint;
class SkPath;
struct SkRect;

namespace skpathutils {

// The outline the paint fills for src: its path effect, then its stroke. Returns false
// when the result is a hairline or src (or the result) is not finite; dst is then empty
// for non-finite geometry.
bool FillPathWithPaint(const SkPath& src, const SkPaint& paint, SkPath* dst, const SkRect* cullRect,
                       SkScalar resScale = 1);

// As above, with the stroke precision taken from the matrix's scale.
bool FillPathWithPaint(const SkPath& src, const SkPaint& paint, SkPath* dst, const SkRect* cullRect,
                       const SkMatrix& ctm);

bool FillPathWithPaint(const SkPath& src, const SkPaint& paint, SkPath* dst);

} // namespace skpathutils

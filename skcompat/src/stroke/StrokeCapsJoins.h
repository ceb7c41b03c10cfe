#pragma once

#include "include/core/SkPaint.h"
#include "include/core/SkPoint.h"

class SkPath;

namespace skc {

// Ends an open contour at pivot: from the outer side (pivot + normal) to stop. When
// otherPath is given the contour ended in a line, so a square cap may move the last point.
using CapProc = void (*)(SkPath* path, const SkPoint& pivot, const SkVector& normal, const SkPoint& stop,
                         SkPath* otherPath);

// Joins two segments at pivot, adding to the outer and inner offset paths.
using JoinProc = void (*)(SkPath* outer, SkPath* inner, const SkVector& beforeUnitNormal,
                          const SkPoint& pivot, const SkVector& afterUnitNormal, SkScalar radius,
                          SkScalar invMiterLimit, bool prevIsLine, bool currIsLine);

CapProc capFactory(SkPaint::Cap cap);
JoinProc joinFactory(SkPaint::Join join);

} // namespace skc

#pragma once

#include "include/core/SkPoint.h"
#include "src/raster/CurveFlattener.h"

#include <vector>

namespace skc {

// The polygons skia's aliased fills actually scan-convert: curves stepped by forward differencing in
// 16.16 fixed point and every vertex on the 1/64 pixel grid. The aliased coverage follows from those
// vertices, so they are reproduced here exactly.
namespace EdgeStepper {

// The device position skia gives a line's end point (unchanged beyond the reach of fixed point, where
// the line is clipped anyway).
DevicePoint linePoint(const SkPoint& p);

// Append the vertices after the first of a y-monotonic quad or cubic, ending on its end point as
// linePoint() places it. False, with nothing appended, when a control point lies too far out for
// fixed point; the caller then flattens the curve some other way.
bool stepQuad(const SkPoint pts[3], std::vector<DevicePoint>& out);
bool stepCubic(const SkPoint pts[4], std::vector<DevicePoint>& out);

} // namespace EdgeStepper

} // namespace skc

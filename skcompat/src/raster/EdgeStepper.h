#pragma once

#include "include/core/SkPoint.h"
#include "src/raster/CurveFlattener.h"

#include <vector>

namespace skc {

// The polygons skia's fills actually scan-convert. skia steps curves by forward differencing in 16.16
// fixed point, and anti-aliased fills first snap every vertex's y to a quarter pixel (a curve step
// taller than two pixels to a whole one); the coverage at curved and slanted edges follows from those
// vertices, so they are reproduced here exactly and then filled with exact area coverage.
namespace EdgeStepper {

enum class Mode { kAliased, kAntiAliased };

// The device position skia gives a line's end point (unchanged beyond the reach of fixed point, where
// the line is clipped anyway).
DevicePoint linePoint(const SkPoint& p, Mode mode);

// Append the vertices after the first of a y-monotonic quad or cubic, ending on its end point as
// linePoint() places it. False, with nothing appended, when a control point lies too far out for
// fixed point; the caller then flattens the curve some other way.
bool stepQuad(const SkPoint pts[3], Mode mode, std::vector<DevicePoint>& out);
bool stepCubic(const SkPoint pts[4], Mode mode, std::vector<DevicePoint>& out);

} // namespace EdgeStepper

} // namespace skc

#pragma once

#include "include/core/SkPoint.h"

#include <vector>

namespace skc {

// Polylines through curves as skia's hairlines step them, in float: equal steps in t, a power of two of
// them, fewer the flatter the curve. Each appends the points after pts[0], ending with the end point.
void stepHairlineQuad(const SkPoint pts[3], std::vector<SkPoint>& out);
void stepHairlineCubic(const SkPoint pts[4], std::vector<SkPoint>& out);

} // namespace skc

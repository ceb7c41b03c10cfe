#pragma once

#include "include/core/SkRect.h"
#include "src/raster/SpanSink.h"

class SkPath;

namespace skc {

// Anti-aliased coverage of a device-space path (finite, its fill type deciding the rule) within clip,
// by skia's analytic method, approximations included: edges stepped in 16.16 fixed point with y on
// quarter pixels, each pixel row cut into strips where edges start, end or cross, a strip's coverage
// from the trapezoid between each pair of edges that bound the fill. Convex paths take skia's walk of
// two edges, which runs smooth edges on to whole rows; other paths the walk over every edge. clip
// must lie within +-32000 pixels. summed: every strip is summed with the others of its row (and sums
// snapped), as skia builds anti-aliased clips.
void analyticFill(const SkPath& path, const SkIRect& clip, SpanSink& sink, bool summed = false);

} // namespace skc

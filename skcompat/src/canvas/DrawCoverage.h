#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkRect.h"
#include "src/canvas/DeviceClip.h"
#include "src/canvas/DrawSource.h"
#include "src/canvas/DrawTarget.h"
#include "src/raster/SpanSink.h"

namespace skc {

// Composites the coverage that scan produces with the source. drawBounds (device pixels, inside the
// clip) says how much work the draw is; large draws record their coverage and composite it in row
// bands on the thread pool, with identical results.
void drawCoverage(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                  SkBlendMode mode, const SkIRect& drawBounds, Scan scan);

} // namespace skc

#pragma once

#include "src/canvas/DeviceClip.h"
#include "src/canvas/DrawSource.h"
#include "src/canvas/DrawTarget.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkRect.h"

#include <functional>

namespace skc {

class SpanSink;

// Composites the coverage that scan produces with the source. drawBounds (device pixels, inside the
// clip) says how much work the draw is; large draws record their coverage and composite it in row
// bands on the thread pool, with identical results.
void drawCoverage(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                  SkBlendMode mode, const SkIRect& drawBounds, const std::function<void(SpanSink&)>& scan);

} // namespace skc

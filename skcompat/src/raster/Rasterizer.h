#pragma once

#include "include/core/SkPaint.h"
#include "include/core/SkRect.h"
#include "src/raster/SpanSink.h"

class SkPath;

namespace skc {

// Scan conversion of device-space geometry into coverage spans, clipped to `clip` (device pixels).
// Paths may hold any verbs (curves are flattened within skia's tolerance), any number of points, huge
// coordinates (clipped without overflow) and non-finite values (nothing is drawn). The fill type of the
// path decides the rule; inverse fills cover the clip outside the path. clipMask: the coverage builds a
// clip, which skia accumulates strip by strip even where a strip is a whole row.
void fillPath(const SkPath& devicePath, const SkIRect& clip, bool antiAlias, SpanSink& sink,
              bool clipMask = false);

// A device-space rectangle; the fast path for rect fills and image draws without rotation.
void fillRect(const SkRect& deviceRect, const SkIRect& clip, bool antiAlias, SpanSink& sink);

// One-pixel-wide lines along the path (zero-width strokes), with skia's hairline rules for caps.
void strokeHairline(const SkPath& devicePath, const SkIRect& clip, bool antiAlias, SkPaint::Cap cap,
                    SpanSink& sink);

} // namespace skc

#pragma once

#include "core/render/painting/PaintInfo.h"
#include "include/core/SkFilterQuality.h"
#include "include/core/SkPaint.h"
#include "include/core/SkRefCnt.h"

class SkBlender;

namespace ShapeRendering {

// A default paint with dithering; the quality is carried for callers and changes nothing here.
SkPaint commonPaint(SkFilterQuality filterQuality);
// With the record's opacity, blend mode and filters unless plain; anti-aliased at full quality only. The
// two additive modes are not skia's: they act only through paintForBlend, so here they paint source-over.
SkPaint paintForInfo(const PaintInfo& info, bool plain);

} // namespace ShapeRendering

namespace orrery {

// The blender of the additive mode 30 (the source kept whole) or, for any other mode, 31 (the
// destination kept whole); null when it does not compile.
sk_sp<SkBlender> makeAlphaAddBlender(int mode);
// The paint of the layer through which content painted in the record's blend mode is composited.
SkPaint paintForBlend(const ShapeRendering::PaintInfo& info);

// Whether the mode is one of skia's (0 to 29); every other value is drawn source-over by skia paints.
bool isSkiaBlendMode(int32_t mode);

} // namespace orrery

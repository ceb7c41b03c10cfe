#pragma once

#include "include/core/SkBlendMode.h"
#include "src/pipeline/ColorSpan.h"

namespace skc {

// dst = mode(src, dst) for the first count pixels, with skia's formulas on premultiplied colour.
void blendSpan(SkBlendMode mode, const ColorSpan& src, ColorSpan& dst, int count);

} // namespace skc

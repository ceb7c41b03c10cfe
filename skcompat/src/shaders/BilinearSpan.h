#pragma once

#include "src/pipeline/ColorSpan.h"

class SkPixmap;

namespace skc {

// samplePixmap() for the usual image draw: 8888 pixels, bilinear, both axes clamped; the same
// arithmetic, eight samples at a time. redFirst: RGBA rather than BGRA in memory.
void sampleBilinearClamped8888(const SkPixmap& pm, bool redFirst, const float* xs, const float* ys, int count,
                               ColorSpan& out);

} // namespace skc

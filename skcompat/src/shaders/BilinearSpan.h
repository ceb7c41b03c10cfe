#pragma once

#include "src/pipeline/ColorSpan.h"

#include <cstdint>

class SkPixmap;

namespace skc {

// samplePixmap() for the usual image draw: 8888 pixels, bilinear, both axes clamped; the same
// arithmetic, eight samples at a time. redFirst: RGBA rather than BGRA in memory.
void sampleBilinearClamped8888(const SkPixmap& pm, bool redFirst, const float* xs, const float* ys, int count,
                               ColorSpan& out);

// The same sampling for a row of an axis-aligned draw, in fixed point, straight to 8888 pixels: every
// sample at y, sample i at xs[i] (in image space). Each source column the row needs is blended
// vertically once, into columns (scratch of 4 * (2 * count + 2) words), then pairs of columns
// horizontally. Weights are kept to 1/4096 vertically and 1/2048 horizontally, so results round as the
// float blend does but for values within a tenth of a step of a rounding boundary. Pixels keep the
// image's byte order, or swap red and blue. False (nothing written) when the row spans more columns
// than columns can hold, as when shrinking strongly.
bool sampleBilinearRow8888(const SkPixmap& pm, const float* xs, float y, int count, bool swapRedBlue,
                           uint32_t* columns, uint32_t* out);

} // namespace skc

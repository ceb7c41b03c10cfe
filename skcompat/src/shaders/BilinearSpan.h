#pragma once

#include "src/pipeline/ColorSpan.h"

#include <cstdint>

class SkPixmap;

namespace skc {

// samplePixmap() for the usual image draw: 8888 pixels, bilinear, both axes clamped; the same
// arithmetic, eight samples at a time. redFirst: RGBA rather than BGRA in memory.
void sampleBilinearClamped8888(const SkPixmap& pm, bool redFirst, const float* xs, const float* ys, int count,
                               ColorSpan& out);

// Where each sample of a row of an axis-aligned draw reads: its two source columns (relative to the
// first one the row needs) and their weights. Every row of such a draw with the same samples shares it.
struct BilinearTaps {
    int count = 0;
    // Source columns [first, first + columns) hold every tap.
    int first = 0;
    int columns = 0;
    int left[kMaxSpan];
    int right[kMaxSpan];
    // 16-bit weights of the left and right column of each sample, four copies each (one per channel).
    uint16_t leftWeight[4 * kMaxSpan];
    uint16_t rightWeight[4 * kMaxSpan];

    // The taps of count (<= kMaxSpan) samples at xs (image space) in an image width pixels wide. False
    // when the samples span more columns than a row's scratch holds (2 * count + 2), as when shrinking
    // strongly.
    bool set(const float* xs, int count, int width);
};

// samplePixmap() for a row of an axis-aligned draw, in fixed point, straight to 8888 pixels: every
// sample at y, at the columns of taps. Each source column the row needs is blended vertically once,
// into columns (scratch of 4 * (2 * count + 2) values), then pairs of columns horizontally. Weights
// and intermediate values keep 16 bits, so results round as the float blend does but for values
// within a few hundredths of a step of a rounding boundary. Pixels keep the image's byte order, or
// swap red and blue.
void sampleBilinearRow8888(const SkPixmap& pm, const BilinearTaps& taps, float y, bool swapRedBlue,
                           uint16_t* columns, uint32_t* out);

// The same for samples at xs; false (nothing written) when taps cannot be set.
bool sampleBilinearRow8888(const SkPixmap& pm, const float* xs, float y, int count, bool swapRedBlue,
                           uint16_t* columns, uint32_t* out);

} // namespace skc

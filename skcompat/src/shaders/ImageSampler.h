#pragma once

#include "include/core/SkPixmap.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkTileMode.h"
#include "src/pipeline/ColorSpan.h"

namespace skc {

// Index of the pixel whose centre tiles to c along an axis of size pixels; -1 outside a decal axis.
// Safe for infinite and NaN coordinates.
int tileIndex(SkTileMode mode, float c, int size);

// Weights of the four taps around a sample t in [0, 1) past the second tap, for the
// Mitchell-Netravali filter family with the resampler's B and C.
void cubicWeights(const SkCubicResampler& cubic, float t, float weights[4]);

// How one pixmap is read: filtered by nearest, bilinear or bicubic taps, each tap tiled on its own.
struct ImageSampling {
    SkTileMode tileX = SkTileMode::kClamp;
    SkTileMode tileY = SkTileMode::kClamp;
    SkFilterMode filter = SkFilterMode::kNearest;
    bool useCubic = false;
    SkCubicResampler cubic = {0, 0};
};

// Colours at the given points of the pixmap (in its pixel space), with the pixmap's alpha type (so
// unpremultiplied pixels give unpremultiplied colours); decal taps outside the pixmap count as
// transparent.
void samplePixmap(const SkPixmap& pixmap, const ImageSampling& sampling, const float* xs, const float* ys,
                  int count, ColorSpan& out);

} // namespace skc

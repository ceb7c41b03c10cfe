#pragma once

#include "include/core/SkPixmap.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkTileMode.h"
#include "src/pipeline/ColorSpan.h"

#include <algorithm>
#include <cmath>

namespace skc {

// floor() without a library call on targets lacking a rounding instruction. Floats of magnitude
// 2^23 and beyond (and infinities, NaN) are already whole.
inline float floorFast(float v) {
    if (!(std::fabs(v) < 8388608.0f)) {
        return v;
    }
    float truncated = static_cast<float>(static_cast<int>(v));
    return truncated > v ? truncated - 1.0f : truncated;
}

// Converts a float already within [0, size) (or NaN) to an index without overflow.
inline int toIndex(float c, int size) {
    if (!(c >= 0.0f)) {
        return 0;
    }
    return std::min(static_cast<int>(std::min(c, static_cast<float>(size))), size - 1);
}

// The pixel nearest sampling reads at coordinate c in [0, size] (already tiled): as skia, a
// coordinate exactly on a pixel's left edge reads the pixel before it.
inline int toNearestIndex(float c, int size) {
    if (!(c > 0.0f)) {
        return 0;
    }
    return std::min(static_cast<int>(std::ceil(std::min(c, static_cast<float>(size)))) - 1, size - 1);
}

// Index of the pixel containing coordinate c, tiled along an axis of size pixels; -1 outside a decal
// axis. Safe for infinite and NaN coordinates. Inline so loops over a span specialise on the mode.
// nearest: the index as nearest sampling reads it (see toNearestIndex), else the containing pixel.
// skia's nearest sampling on an edge: clamp and repeat tile first and read the texel before the
// edge; mirror steps back before mirroring; decal leaves the left edge outside and the right inside.
template <bool kNearest = false> inline int tileIndex(SkTileMode mode, float c, int size) {
    const float n = static_cast<float>(size);
    const auto index = [size](float t) { return kNearest ? toNearestIndex(t, size) : toIndex(t, size); };
    switch (mode) {
    case SkTileMode::kClamp:
        return index(c);
    case SkTileMode::kRepeat:
        return index(c - floorFast(c * (1 / n)) * n);
    case SkTileMode::kMirror: {
        if constexpr (kNearest) {
            if (!std::isfinite(c)) {
                return 0;
            }
            // The texel before the edge on the unmirrored axis, then mirrored.
            const double k = std::ceil(static_cast<double>(c)) - 1;
            const double period = 2.0 * size;
            const double m = k - std::floor(k / period) * period;
            const int i = static_cast<int>(m);
            return std::clamp(i < size ? i : 2 * size - 1 - i, 0, size - 1);
        }
        float shifted = c - n;
        return index(std::fabs(shifted - (n + n) * floorFast(shifted * (1 / n) * 0.5f) - n));
    }
    case SkTileMode::kDecal:
        if (kNearest ? !(c > 0.0f && c <= n) : !(c >= 0.0f && c < n)) {
            return -1;
        }
        return index(c);
    }
    return 0;
}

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

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skc {

// Geometry runs on a 1/256 pixel grid; coverage is counted as twice the covered area on that grid, so a
// full pixel is 2 * 256 * 256 (winding included) until it becomes an alpha.
constexpr int32_t kSubpixels = 256;
constexpr int64_t kFullCoverage = 2 * kSubpixels * kSubpixels;

// The alpha of a path pixel whose accumulated signed coverage is `coverage`, under the fill rule. Scaled
// to 256 and pinned at 255, as skia's path anti-aliasing does: half is 128, a quarter 64.
inline uint8_t coverageToAlpha(int64_t coverage, bool evenOdd, bool inverse) {
    int64_t c = coverage < 0 ? -coverage : coverage;
    if (evenOdd) {
        c %= 2 * kFullCoverage;
        if (c > kFullCoverage) {
            c = 2 * kFullCoverage - c;
        }
    } else {
        c = std::min(c, kFullCoverage);
    }
    if (inverse) {
        c = kFullCoverage - c;
    }
    return static_cast<uint8_t>(std::min<int64_t>(c * 256 / kFullCoverage, 255));
}

// The alpha of a rectangle pixel covering `coverage` (twice its area on the subpixel grid): scaled to
// 255 and truncated, as skia's rectangle anti-aliasing does: half is 127, a quarter 63.
inline uint8_t rectCoverageToAlpha(int64_t coverage) {
    return static_cast<uint8_t>(std::min(coverage, kFullCoverage) * 255 / kFullCoverage);
}

// Device coordinate to 1/256 pixel units; callers keep v within the clip so the result fits.
inline int32_t toSubpixels(double v) {
    return static_cast<int32_t>(std::floor(v * kSubpixels + 0.5));
}

} // namespace skc

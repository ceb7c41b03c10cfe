#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skc {

// Rectangles run on a 1/256 pixel grid; coverage is counted as twice the covered area on that grid, so a
// full pixel is 2 * 256 * 256.
constexpr int32_t kSubpixels = 256;
constexpr int64_t kFullCoverage = 2 * kSubpixels * kSubpixels;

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

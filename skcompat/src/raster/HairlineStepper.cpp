#include "src/raster/HairlineStepper.h"

#include "include/core/SkScalar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace skc {

namespace {

using Dot6 = int32_t;  // 26.6 fixed point
using Fixed = int32_t; // 16.16 fixed point

// Ends are first cut to where 16.16 can hold them.
constexpr float kMaxFixed = 32767;
// Anti-aliased lines longer than this along either axis are halved first, as skia halves them.
constexpr Dot6 kMaxAntiAliasedRun = 511 * 64;

bool nestedLess(float a, float b, float extent) {
    return a <= b && (a < b || extent > 0);
}

double pinBetween(double value, double a, double b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// Where the line through src meets the horizontal at y; in double, pinned between the ends.
float meetHorizontal(const SkPoint src[2], float y) {
    if (SkScalarNearlyZero(src[1].fY - src[0].fY)) {
        return (src[0].fX + src[1].fX) * 0.5f;
    }
    const double x0 = src[0].fX, y0 = src[0].fY, x1 = src[1].fX, y1 = src[1].fY;
    return static_cast<float>(pinBetween(x0 + (double(y) - y0) * (x1 - x0) / (y1 - y0), x0, x1));
}

float meetVertical(const SkPoint src[2], float x) {
    if (SkScalarNearlyZero(src[1].fX - src[0].fX)) {
        return (src[0].fY + src[1].fY) * 0.5f;
    }
    const double x0 = src[0].fX, y0 = src[0].fY, x1 = src[1].fX, y1 = src[1].fY;
    return static_cast<float>(pinBetween(y0 + (double(x) - x0) * (y1 - y0) / (x1 - x0), y0, y1));
}

// Cuts the segment to rect as skia's line clipper does: a segment inside is kept exactly, cut ends land
// on the rect's sides, and a segment only touching a side is dropped unless it runs along it.
bool clipLine(const SkPoint src[2], const SkRect& rect, SkPoint dst[2]) {
    const SkRect bounds = SkRect::MakeLTRB(std::min(src[0].fX, src[1].fX), std::min(src[0].fY, src[1].fY),
                                           std::max(src[0].fX, src[1].fX), std::max(src[0].fY, src[1].fY));
    if (rect.fLeft <= bounds.fLeft && rect.fTop <= bounds.fTop && rect.fRight >= bounds.fRight &&
        rect.fBottom >= bounds.fBottom) {
        dst[0] = src[0];
        dst[1] = src[1];
        return true;
    }
    if (nestedLess(bounds.fRight, rect.fLeft, bounds.width()) ||
        nestedLess(rect.fRight, bounds.fLeft, bounds.width()) ||
        nestedLess(bounds.fBottom, rect.fTop, bounds.height()) ||
        nestedLess(rect.fBottom, bounds.fTop, bounds.height())) {
        return false;
    }
    SkPoint cut[2] = {src[0], src[1]};
    int top = src[0].fY < src[1].fY ? 0 : 1;
    if (cut[top].fY < rect.fTop) {
        cut[top] = {meetHorizontal(src, rect.fTop), rect.fTop};
    }
    if (cut[1 - top].fY > rect.fBottom) {
        cut[1 - top] = {meetHorizontal(src, rect.fBottom), rect.fBottom};
    }
    const int left = cut[0].fX < cut[1].fX ? 0 : 1;
    if ((cut[1 - left].fX <= rect.fLeft || cut[left].fX >= rect.fRight) &&
        (cut[0].fX != cut[1].fX || cut[0].fX < rect.fLeft || cut[0].fX > rect.fRight)) {
        return false;
    }
    if (cut[left].fX < rect.fLeft) {
        cut[left] = {rect.fLeft, meetVertical(src, rect.fLeft)};
    }
    if (cut[1 - left].fX > rect.fRight) {
        cut[1 - left] = {rect.fRight, meetVertical(src, rect.fRight)};
    }
    dst[0] = cut[0];
    dst[1] = cut[1];
    return true;
}

// Takes pixels as (major, minor) and keeps those inside the clip; steep lines swap the axes back.
class Plotter {
public:
    Plotter(const SkIRect& clip, bool swapAxes, std::vector<HairlineDot>& dots)
        : fClip(clip), fSwapAxes(swapAxes), fDots(dots) {}

    void operator()(int32_t major, int32_t minor, int32_t alpha) const {
        const int32_t x = fSwapAxes ? minor : major;
        const int32_t y = fSwapAxes ? major : minor;
        if (alpha > 0 && fClip.contains(x, y)) {
            fDots.push_back({y, x, alpha});
        }
    }

private:
    const SkIRect& fClip;
    bool fSwapAxes;
    std::vector<HairlineDot>& fDots;
};

// x is the major axis. Each pixel from round(x0) to before round(x1) takes the row holding the line at
// its centre; a start exactly on a pixel centre begins at the next pixel but keeps sampling the centres
// from its own, so such a line lags half a pixel.
void stepAliased(Dot6 x0, Dot6 y0, Dot6 x1, Dot6 y1, const Plotter& plot) {
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int32_t first = (x0 + 32) >> 6;
    const int32_t end = (x1 + 32) >> 6;
    if (first == end) {
        return;
    }
    const auto slope =
        static_cast<Fixed>(std::clamp<int64_t>(int64_t(y1 - y0) * 65536 / (x1 - x0), INT32_MIN, INT32_MAX));
    Fixed y = y0 * 1024 + ((slope * ((32 - x0) & 63)) >> 6);
    for (int32_t x = first; x < end; ++x, y += slope) {
        plot(x, y >> 16, 255);
    }
}

// x is the major axis. Each column splits 255 between the rows above and below the line's height at the
// column's centre, by the line's distance from the row centres in 256ths; the end columns are scaled by
// the 64ths of them that the line spans.
void stepAntiAliased(Dot6 x0, Dot6 y0, Dot6 x1, Dot6 y1, const Plotter& plot) {
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int32_t first = x0 >> 6;
    const int32_t end = (x1 + 63) >> 6;
    Fixed slope = 0;
    Fixed y = y0 * 1024;
    if (y0 != y1) {
        slope = static_cast<Fixed>(int64_t(y1 - y0) * 65536 / (x1 - x0));
        y += (slope * (32 - (x0 & 63)) + 32) >> 6;
    }
    const bool oneColumn = end - first == 1;
    const int32_t firstShare = oneColumn ? x1 - x0 : 64 - (x0 & 63);
    const int32_t lastShare = oneColumn ? 0 : x1 & 63;
    const auto column = [&](int32_t x, Fixed at, int32_t share) {
        at += 0x8000;
        const int32_t below = at >> 16;
        const int32_t toBelow = (at >> 8) & 0xFF;
        plot(x, below - 1, ((255 - toBelow) * share) >> 6);
        plot(x, below, (toBelow * share) >> 6);
    };
    column(first, y, firstShare);
    y += slope;
    const int32_t fullEnd = lastShare > 0 ? end - 1 : end;
    for (int32_t x = first + 1; x < fullEnd; ++x, y += slope) {
        column(x, y, 64);
    }
    if (lastShare > 0) {
        column(end - 1, y, lastShare);
    }
}

void antiAliasedLine(Dot6 x0, Dot6 y0, Dot6 x1, Dot6 y1, const SkIRect& clip,
                     std::vector<HairlineDot>& dots) {
    if (std::abs(x1 - x0) > kMaxAntiAliasedRun || std::abs(y1 - y0) > kMaxAntiAliasedRun) {
        // Each end is halved on its own, as skia does, which can move the middle by a 64th.
        const Dot6 midX = (x0 >> 1) + (x1 >> 1);
        const Dot6 midY = (y0 >> 1) + (y1 >> 1);
        antiAliasedLine(x0, y0, midX, midY, clip, dots);
        antiAliasedLine(midX, midY, x1, y1, clip, dots);
        return;
    }
    if (x0 == x1 && y0 == y1) {
        return;
    }
    if (std::abs(x1 - x0) > std::abs(y1 - y0)) {
        stepAntiAliased(x0, y0, x1, y1, Plotter(clip, false, dots));
    } else {
        stepAntiAliased(y0, x0, y1, x1, Plotter(clip, true, dots));
    }
}

Dot6 toDot6(float v) {
    return static_cast<Dot6>(v * 64);
}

} // namespace

void stepHairline(SkPoint a, SkPoint b, const SkIRect& clip, bool antiAlias, std::vector<HairlineDot>& dots) {
    // Subdividing curves near the float limit overflows into infinities and NaN: such segments have no
    // place on the pixel grid.
    if (!std::isfinite(a.fX) || !std::isfinite(a.fY) || !std::isfinite(b.fX) || !std::isfinite(b.fY)) {
        return;
    }
    const SkPoint src[2] = {a, b};
    SkPoint pts[2];
    // Anti-aliased lines reach half a pixel to either side, so they are cut a whole pixel outside the clip.
    const float margin = antiAlias ? 1 : 0;
    if (!clipLine(src, SkRect::MakeLTRB(-kMaxFixed, -kMaxFixed, kMaxFixed, kMaxFixed), pts) ||
        !clipLine(pts, SkRect::Make(clip).makeOutset(margin, margin), pts)) {
        return;
    }
    const Dot6 x0 = toDot6(pts[0].fX), y0 = toDot6(pts[0].fY);
    const Dot6 x1 = toDot6(pts[1].fX), y1 = toDot6(pts[1].fY);
    if (antiAlias) {
        antiAliasedLine(x0, y0, x1, y1, clip, dots);
    } else if (std::abs(x1 - x0) > std::abs(y1 - y0)) {
        stepAliased(x0, y0, x1, y1, Plotter(clip, false, dots));
    } else {
        stepAliased(y0, x0, y1, x1, Plotter(clip, true, dots));
    }
}

} // namespace skc

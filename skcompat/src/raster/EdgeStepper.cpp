#include "src/raster/EdgeStepper.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace skc::EdgeStepper {

namespace {

// 16.16 fixed point; 64-bit so the coefficients never wrap inside the limit.
using Fixed = int64_t;
// 26.6 fixed point (at the fill's scale: anti-aliased fills count in quarter pixels).
using FDot6 = int64_t;

constexpr Fixed kOne = 1 << 16;
// At most 2^6 steps per curve.
constexpr int kMaxCoeffShift = 6;
// Anti-aliased fills scale curves up fourfold to step them and snap y to 1/2^kAccuracy pixel.
constexpr int kAccuracy = 2;

int scaleShift(Mode mode) {
    return mode == Mode::kAntiAliased ? kAccuracy : 0;
}

// The float-to-int conversion truncates, as skia's curve set-up does.
FDot6 toFDot6(float v, Mode mode) {
    return static_cast<FDot6>(v * float(1 << (scaleShift(mode) + 6)));
}

Fixed snapY(Fixed y) {
    return ((y + (kOne >> (kAccuracy + 1))) >> (16 - kAccuracy)) << (16 - kAccuracy);
}

Fixed roundToWholePixel(Fixed y) {
    return (y + kOne / 2) & ~(kOne - 1);
}

FDot6 roundFDot6(FDot6 v) {
    return (v + 32) >> 6;
}

Fixed fdot6Div(FDot6 a, FDot6 b) {
    return a * kOne / b;
}

Fixed fixedMul(Fixed a, Fixed b) {
    return (a * b) >> 16;
}

FDot6 cheapDistance(FDot6 dx, FDot6 dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    return dx > dy ? dx + (dy >> 1) : dy + (dx >> 1);
}

// log2 of the step count: each halving of the step quarters the bend, counted in half pixels.
int diffToShift(FDot6 dx, FDot6 dy, int shiftAA) {
    const FDot6 dist = (cheapDistance(dx, dy) + (1 << (2 + shiftAA))) >> (3 + shiftAA);
    return std::bit_width(static_cast<uint64_t>(dist)) >> 1;
}

FDot6 cubicDeltaFromLine(FDot6 a, FDot6 b, FDot6 c, FDot6 d) {
    const FDot6 oneThird = ((a * 8 - b * 15 + 6 * c + d) * 19) >> 9;
    const FDot6 twoThird = ((a + 6 * b - c * 15 + d * 8) * 19) >> 9;
    return std::max(std::abs(oneThird), std::abs(twoThird));
}

struct FixedPoint {
    Fixed x, y;
};

DevicePoint toDevice(FixedPoint p, Mode mode) {
    if (mode == Mode::kAliased) {
        // Aliased edges take their ends to 26.6 before walking rows.
        return {double(p.x >> 10) / 64, double(p.y >> 10) / 64};
    }
    return {double(p.x) / kOne, double(p.y) / kOne};
}

// Appends the stepped vertices (top to bottom in `steps`) in path order, then the curve's end point.
void append(const std::vector<FixedPoint>& steps, bool reversed, const SkPoint& end, Mode mode,
            std::vector<DevicePoint>& out) {
    const auto push = [&](FixedPoint p) { out.push_back(toDevice(p, mode)); };
    if (reversed) {
        for (size_t i = steps.size() - 1; i-- > 0;) {
            push(steps[i]);
        }
    } else if (!steps.empty()) {
        std::for_each(steps.begin() + 1, steps.end(), push);
    }
    const DevicePoint last = linePoint(end, mode);
    if (out.empty() || out.back().x != last.x || out.back().y != last.y) {
        out.push_back(last);
    }
}

// Coordinates scaled to 26.6 at the fill's scale and then to 16.16 must stay well inside 32 bits, where
// skia's own stepping works.
float limit(Mode mode) {
    return mode == Mode::kAntiAliased ? 8000.f : 32000.f;
}

bool withinLimit(const SkPoint* pts, int count, Mode mode) {
    return std::all_of(pts, pts + count, [&](const SkPoint& p) {
        return std::abs(p.fX) <= limit(mode) && std::abs(p.fY) <= limit(mode);
    });
}

thread_local std::vector<FixedPoint> tSteps;

} // namespace

DevicePoint linePoint(const SkPoint& p, Mode mode) {
    if (!withinLimit(&p, 1, mode)) {
        // Beyond fixed point the line is clipped long before a 1/256 pixel could matter.
        return {p.fX, p.fY};
    }
    if (mode == Mode::kAliased) {
        // Truncated onto the 1/64 pixel grid, as skia sets up line edges.
        return {double(toFDot6(p.fX, mode)) / 64, double(toFDot6(p.fY, mode)) / 64};
    }
    const Fixed x = toFDot6(p.fX, mode) << 8, y = snapY(toFDot6(p.fY, mode) << 8);
    return {double(x) / kOne, double(y) / kOne};
}

bool stepQuad(const SkPoint pts[3], Mode mode, std::vector<DevicePoint>& out) {
    if (!withinLimit(pts, 3, mode)) {
        return false;
    }
    FDot6 x0 = toFDot6(pts[0].fX, mode), y0 = toFDot6(pts[0].fY, mode);
    const FDot6 x1 = toFDot6(pts[1].fX, mode), y1 = toFDot6(pts[1].fY, mode);
    FDot6 x2 = toFDot6(pts[2].fX, mode), y2 = toFDot6(pts[2].fY, mode);
    const bool reversed = y0 > y2;
    if (reversed) {
        std::swap(x0, x2);
        std::swap(y0, y2);
    }
    tSteps.clear();
    if (roundFDot6(y0) == roundFDot6(y2)) {
        // Too flat to reach a row (a quarter row when anti-aliased): skia drops it.
        append(tSteps, false, pts[2], mode, out);
        return true;
    }
    int shift = diffToShift(((x1 << 1) - x0 - x2) >> 2, ((y1 << 1) - y0 - y2) >> 2, scaleShift(mode));
    shift = std::clamp(shift, 1, kMaxCoeffShift);
    const Fixed ax = (x0 - x1 - x1 + x2) << 9, bx = (x1 - x0) << 10;
    const Fixed ay = (y0 - y1 - y1 + y2) << 9, by = (y1 - y0) << 10;
    const int down = scaleShift(mode);
    Fixed x = (x0 << 10) >> down, y = (y0 << 10) >> down;
    Fixed dx = (bx + (ax >> shift)) >> down, dy = (by + (ay >> shift)) >> down;
    const Fixed ddx = (ax >> (shift - 1)) >> down, ddy = (ay >> (shift - 1)) >> down;
    const Fixed lastX = (x2 << 10) >> down;
    Fixed lastY = (y2 << 10) >> down;
    const int stepShift = shift - 1;
    if (mode == Mode::kAliased) {
        tSteps.push_back({x, y});
        for (int count = 1 << shift; --count > 0;) {
            x += dx >> stepShift;
            y += dy >> stepShift;
            dx += ddx;
            dy += ddy;
            tSteps.push_back({x, y});
        }
        tSteps.push_back({lastX, lastY});
        append(tSteps, reversed, pts[2], mode, out);
        return true;
    }
    y = snapY(y);
    lastY = snapY(lastY);
    FixedPoint snapped{x, y};
    tSteps.push_back(snapped);
    for (int count = 1 << shift; --count > 0;) {
        x += dx >> stepShift;
        y += dy >> stepShift;
        if (std::abs(dy >> stepShift) >= 2 * kOne) {
            // Tall steps land on whole pixels, sliding along the step to get there.
            const FDot6 diffY = (y - snapped.y) >> 10;
            const Fixed newY = std::min(lastY, roundToWholePixel(y));
            const Fixed newX = diffY ? x - fixedMul(fdot6Div((x - snapped.x) >> 10, diffY), y - newY) : x;
            snapped = {newX, newY};
        } else {
            snapped = {x, std::min(lastY, snapY(y))};
        }
        dx += ddx;
        dy += ddy;
        tSteps.push_back(snapped);
    }
    tSteps.push_back({lastX, lastY});
    append(tSteps, reversed, pts[2], mode, out);
    return true;
}

bool stepCubic(const SkPoint pts[4], Mode mode, std::vector<DevicePoint>& out) {
    if (!withinLimit(pts, 4, mode)) {
        return false;
    }
    FDot6 x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = toFDot6(pts[i].fX, mode);
        y[i] = toFDot6(pts[i].fY, mode);
    }
    const bool reversed = y[0] > y[3];
    if (reversed) {
        std::swap(x[0], x[3]);
        std::swap(x[1], x[2]);
        std::swap(y[0], y[3]);
        std::swap(y[1], y[2]);
    }
    tSteps.clear();
    if (roundFDot6(y[0]) == roundFDot6(y[3])) {
        append(tSteps, false, pts[3], mode, out);
        return true;
    }
    // One more halving than the bend alone asks for, as skia does.
    const int shift = std::min(diffToShift(cubicDeltaFromLine(x[0], x[1], x[2], x[3]),
                                           cubicDeltaFromLine(y[0], y[1], y[2], y[3]), 2) +
                                   1,
                               kMaxCoeffShift);
    int upShift = 6, dShift = shift + upShift - 10;
    if (dShift < 0) {
        dShift = 0;
        upShift = 10 - shift;
    }
    const int down = scaleShift(mode);
    struct Axis {
        Fixed value, d, dd, ddd, last;
    };
    const auto axis = [&](const FDot6 v[4]) {
        const Fixed b = (3 * (v[1] - v[0])) << upShift;
        const Fixed c = (3 * (v[0] - v[1] - v[1] + v[2])) << upShift;
        const Fixed d = (v[3] + 3 * (v[1] - v[2]) - v[0]) << upShift;
        return Axis{(v[0] << 10) >> down, (b + (c >> shift) + (d >> 2 * shift)) >> down,
                    (2 * c + ((3 * d) >> (shift - 1))) >> down, ((3 * d) >> (shift - 1)) >> down,
                    (v[3] << 10) >> down};
    };
    Axis ax = axis(x), ay = axis(y);
    const bool snapping = mode == Mode::kAntiAliased;
    if (snapping) {
        ay.value = snapY(ay.value);
        ay.last = snapY(ay.last);
    }
    Fixed oldY = ay.value;
    tSteps.push_back({ax.value, ay.value});
    for (int count = -(1 << shift); count < 0;) {
        Fixed newX, newY;
        if (++count < 0) {
            newX = ax.value + (ax.d >> dShift);
            ax.d += ax.dd >> shift;
            ax.dd += ax.ddd;
            newY = oldY + (ay.d >> dShift);
            ay.d += ay.dd >> shift;
            ay.dd += ay.ddd;
        } else {
            newX = ax.last;
            newY = ay.last;
        }
        // Fixed point can step back up a little; the edge stays monotonic.
        newY = std::max(newY, oldY);
        Fixed vertexY = newY;
        if (snapping) {
            vertexY = snapY(newY);
            if (vertexY > ay.last) {
                vertexY = ay.last;
                count = 0;
            }
        }
        tSteps.push_back({newX, vertexY});
        ax.value = newX;
        oldY = newY;
    }
    append(tSteps, reversed, pts[3], mode, out);
    return true;
}

} // namespace skc::EdgeStepper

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
// 26.6 fixed point.
using FDot6 = int64_t;

// At most 2^6 steps per curve.
constexpr int kMaxCoeffShift = 6;

// The float-to-int conversion truncates, as skia's curve set-up does.
FDot6 toFDot6(float v) {
    return static_cast<FDot6>(v * 64.0f);
}

FDot6 roundFDot6(FDot6 v) {
    return (v + 32) >> 6;
}

FDot6 cheapDistance(FDot6 dx, FDot6 dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    return dx > dy ? dx + (dy >> 1) : dy + (dx >> 1);
}

// log2 of the step count: each halving of the step quarters the bend, counted in eighths of a pixel at
// 2^scale times the size (skia counts cubics at the scale of its anti-aliased fills).
int diffToShift(FDot6 dx, FDot6 dy, int scale) {
    const FDot6 dist = (cheapDistance(dx, dy) + (1 << (2 + scale))) >> (3 + scale);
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

// Aliased edges take their ends to 26.6 before walking rows.
DevicePoint toDevice(FixedPoint p) {
    return {double(p.x >> 10) / 64, double(p.y >> 10) / 64};
}

// Appends the stepped vertices (top to bottom in `steps`) in path order, then the curve's end point.
void append(const std::vector<FixedPoint>& steps, bool reversed, const SkPoint& end,
            std::vector<DevicePoint>& out) {
    const auto push = [&](FixedPoint p) { out.push_back(toDevice(p)); };
    if (reversed) {
        for (size_t i = steps.size() - 1; i-- > 0;) {
            push(steps[i]);
        }
    } else if (!steps.empty()) {
        std::for_each(steps.begin() + 1, steps.end(), push);
    }
    const DevicePoint last = linePoint(end);
    if (out.empty() || out.back().x != last.x || out.back().y != last.y) {
        out.push_back(last);
    }
}

// Coordinates in 26.6 and then 16.16 must stay well inside 32 bits, where skia's own stepping works.
constexpr float kLimit = 32000.f;

bool withinLimit(const SkPoint* pts, int count) {
    return std::all_of(pts, pts + count, [&](const SkPoint& p) {
        return std::abs(p.fX) <= kLimit && std::abs(p.fY) <= kLimit;
    });
}

thread_local std::vector<FixedPoint> tSteps;

} // namespace

DevicePoint linePoint(const SkPoint& p) {
    if (!withinLimit(&p, 1)) {
        // Beyond fixed point the line is clipped long before a 1/64 pixel could matter.
        return {p.fX, p.fY};
    }
    // Truncated onto the 1/64 pixel grid, as skia sets up line edges.
    return {double(toFDot6(p.fX)) / 64, double(toFDot6(p.fY)) / 64};
}

bool stepQuad(const SkPoint pts[3], std::vector<DevicePoint>& out) {
    if (!withinLimit(pts, 3)) {
        return false;
    }
    FDot6 x0 = toFDot6(pts[0].fX), y0 = toFDot6(pts[0].fY);
    const FDot6 x1 = toFDot6(pts[1].fX), y1 = toFDot6(pts[1].fY);
    FDot6 x2 = toFDot6(pts[2].fX), y2 = toFDot6(pts[2].fY);
    const bool reversed = y0 > y2;
    if (reversed) {
        std::swap(x0, x2);
        std::swap(y0, y2);
    }
    tSteps.clear();
    if (roundFDot6(y0) == roundFDot6(y2)) {
        // Too flat to reach a row: skia drops it.
        append(tSteps, false, pts[2], out);
        return true;
    }
    int shift = diffToShift(((x1 << 1) - x0 - x2) >> 2, ((y1 << 1) - y0 - y2) >> 2, 0);
    shift = std::clamp(shift, 1, kMaxCoeffShift);
    const Fixed ax = (x0 - x1 - x1 + x2) << 9, bx = (x1 - x0) << 10;
    const Fixed ay = (y0 - y1 - y1 + y2) << 9, by = (y1 - y0) << 10;
    Fixed x = x0 << 10, y = y0 << 10;
    Fixed dx = bx + (ax >> shift), dy = by + (ay >> shift);
    const Fixed ddx = ax >> (shift - 1), ddy = ay >> (shift - 1);
    const int stepShift = shift - 1;
    tSteps.push_back({x, y});
    for (int count = 1 << shift; --count > 0;) {
        x += dx >> stepShift;
        y += dy >> stepShift;
        dx += ddx;
        dy += ddy;
        tSteps.push_back({x, y});
    }
    tSteps.push_back({x2 << 10, y2 << 10});
    append(tSteps, reversed, pts[2], out);
    return true;
}

bool stepCubic(const SkPoint pts[4], std::vector<DevicePoint>& out) {
    if (!withinLimit(pts, 4)) {
        return false;
    }
    FDot6 x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = toFDot6(pts[i].fX);
        y[i] = toFDot6(pts[i].fY);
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
        append(tSteps, false, pts[3], out);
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
    struct Axis {
        Fixed value, d, dd, ddd, last;
    };
    const auto axis = [&](const FDot6 v[4]) {
        const Fixed b = (3 * (v[1] - v[0])) << upShift;
        const Fixed c = (3 * (v[0] - v[1] - v[1] + v[2])) << upShift;
        const Fixed d = (v[3] + 3 * (v[1] - v[2]) - v[0]) << upShift;
        return Axis{v[0] << 10, b + (c >> shift) + (d >> 2 * shift), 2 * c + ((3 * d) >> (shift - 1)),
                    (3 * d) >> (shift - 1), v[3] << 10};
    };
    Axis ax = axis(x), ay = axis(y);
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
        tSteps.push_back({newX, newY});
        ax.value = newX;
        oldY = newY;
    }
    append(tSteps, reversed, pts[3], out);
    return true;
}

} // namespace skc::EdgeStepper

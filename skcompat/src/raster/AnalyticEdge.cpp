#include "src/raster/AnalyticEdge.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

namespace skc {

namespace {

// y is kept to a quarter of a pixel.
constexpr int kAccuracy = 2;
// At most 2^6 steps per curve.
constexpr int kMaxCurveShift = 6;

Fixed snapY(Fixed y) {
    return ((y + (kFixed1 >> (kAccuracy + 1))) >> (16 - kAccuracy)) << (16 - kAccuracy);
}

// A coordinate as 26.6 at four times the scale (1/256 pixel), truncated as skia converts.
FDot6 scaledFDot6(float v) {
    return static_cast<FDot6>(v * float(1 << (kAccuracy + 6)));
}

int fdot6Round(FDot6 v) {
    return (v + 32) >> 6;
}

FDot6 cheapDistance(FDot6 dx, FDot6 dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    return dx > dy ? dx + (dy >> 1) : dy + (dx >> 1);
}

// log2 of the step count: each halving of the step quarters the bend, counted in eighths of a pixel
// at the 4x scale.
int diffToShift(FDot6 dx, FDot6 dy) {
    const FDot6 dist = (cheapDistance(dx, dy) + (1 << (2 + kAccuracy))) >> (3 + kAccuracy);
    return std::bit_width(static_cast<uint32_t>(dist)) >> 1;
}

FDot6 cubicDeltaFromLine(FDot6 a, FDot6 b, FDot6 c, FDot6 d) {
    const FDot6 oneThird = ((a * 8 - b * 15 + 6 * c + d) * 19) >> 9;
    const FDot6 twoThird = ((a + 6 * b - c * 15 + d * 8) * 19) >> 9;
    return std::max(std::abs(oneThird), std::abs(twoThird));
}

// |dy / dx| through skia's table of reciprocals where the slope is small. Lines look the table up with
// the 16.16 slope, curve segments with the slope in 26.6 (so steep lines and shallow segments are
// coarse, as in skia).
Fixed inverseSlope(FDot6 dx, FDot6 dy, Fixed slope, bool segment) {
    if (dx == 0 || slope == 0) {
        return kFixedMax;
    }
    const Fixed magnitude = segment ? std::abs(fixedToFDot6(slope)) : std::abs(slope);
    if (magnitude < 1024) {
        return magnitude == 0 ? kFixedMax : static_cast<Fixed>(fdot6Inverse(magnitude));
    }
    return std::abs(fdot6QuickDiv(dy, dx));
}

bool nextQuadSegment(AnalyticEdge& edge, CurveStepper& s) {
    bool success = false;
    Fixed oldX = s.x, oldY = s.y;
    Fixed newX = oldX, newY = oldY, newSnappedX = oldX, newSnappedY = oldY;
    do {
        Fixed slope = kFixedMax;
        if (--s.count > 0) {
            newX = oldX + (s.dx >> s.shift);
            newY = oldY + (s.dy >> s.shift);
            if (std::abs(s.dy >> s.shift) >= 2 * kFixed1) {
                // Tall steps land on whole pixels, sliding along the step to get there.
                const FDot6 diffY = fixedToFDot6(newY - s.snappedY);
                slope = diffY ? fdot6QuickDiv(fixedToFDot6(newX - s.snappedX), diffY) : kFixedMax;
                newSnappedY = std::min(s.lastY, fixedRound(newY));
                newSnappedX = newX - fixedMul(slope, newY - newSnappedY);
            } else {
                newSnappedY = std::min(s.lastY, snapY(newY));
                newSnappedX = newX;
                const FDot6 diffY = fixedToFDot6(newSnappedY - s.snappedY);
                slope = diffY ? fdot6QuickDiv(fixedToFDot6(newX - s.snappedX), diffY) : kFixedMax;
            }
            s.dx += s.ddx;
            s.dy += s.ddy;
        } else {
            newX = s.lastX;
            newY = s.lastY;
            newSnappedX = newX;
            newSnappedY = newY;
            const FDot6 diffY = fixedToFDot6(newY - s.snappedY);
            slope = diffY ? fdot6QuickDiv(fixedToFDot6(newX - s.snappedX), diffY) : kFixedMax;
        }
        if (slope < kFixedMax) {
            success = edge.setSegment(s.snappedX, s.snappedY, newSnappedX, newSnappedY, slope);
        }
        oldX = newX;
        oldY = newY;
    } while (s.count > 0 && !success);
    s.x = newX;
    s.y = newY;
    s.snappedX = newSnappedX;
    s.snappedY = newSnappedY;
    return success;
}

bool nextCubicSegment(AnalyticEdge& edge, CurveStepper& s) {
    bool success = false;
    Fixed oldX = s.x, oldY = s.y;
    Fixed newX = oldX, newY = oldY;
    do {
        if (++s.count < 0) {
            newX = oldX + (s.dx >> s.dShift);
            s.dx += s.ddx >> s.shift;
            s.ddx += s.dddx;
            newY = oldY + (s.dy >> s.dShift);
            s.dy += s.ddy >> s.shift;
            s.ddy += s.dddy;
        } else {
            newX = s.lastX;
            newY = s.lastY;
        }
        // Fixed point can step back up a little; the edge stays monotonic.
        newY = std::max(newY, oldY);
        Fixed newSnappedY = snapY(newY);
        if (newSnappedY > s.lastY) {
            newSnappedY = s.lastY;
            s.count = 0;
        }
        const FDot6 diffY = fixedToFDot6(newSnappedY - s.snappedY);
        const Fixed slope = diffY == 0 ? kFixedMax : fdot6Div(fixedToFDot6(newX - s.snappedX), diffY);
        success = edge.setSegment(s.snappedX, s.snappedY, newX, newSnappedY, slope);
        oldX = newX;
        oldY = newY;
        s.snappedX = newX;
        s.snappedY = newSnappedY;
    } while (s.count < 0 && !success);
    s.x = newX;
    s.y = newY;
    return success;
}

} // namespace

bool AnalyticEdge::setSegment(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Fixed slope) {
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        winding = static_cast<int8_t>(-winding);
    }
    const FDot6 fdx = fixedToFDot6(x1 - x0);
    const FDot6 fdy = fixedToFDot6(y1 - y0);
    if (fdy == 0) {
        return false;
    }
    x = x0;
    dx = slope;
    upperX = x0;
    y = y0;
    upperY = y0;
    lowerY = y1;
    dy = inverseSlope(fdx, fdy, slope, true);
    return true;
}

bool setLineEdge(AnalyticEdge& edge, SkPoint p0, SkPoint p1) {
    Fixed x0 = fdot6ToFixed(scaledFDot6(p0.fX)) >> kAccuracy;
    Fixed y0 = snapY(fdot6ToFixed(scaledFDot6(p0.fY)) >> kAccuracy);
    Fixed x1 = fdot6ToFixed(scaledFDot6(p1.fX)) >> kAccuracy;
    Fixed y1 = snapY(fdot6ToFixed(scaledFDot6(p1.fY)) >> kAccuracy);
    int8_t winding = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        winding = -1;
    }
    const FDot6 fdy = fixedToFDot6(y1 - y0);
    if (fdy == 0) {
        return false;
    }
    const FDot6 fdx = fixedToFDot6(x1 - x0);
    const Fixed slope = fdot6QuickDiv(fdx, fdy);
    edge.x = x0;
    edge.dx = slope;
    edge.upperX = x0;
    edge.y = y0;
    edge.upperY = y0;
    edge.lowerY = y1;
    edge.dy = inverseSlope(fdx, fdy, slope, false);
    edge.curve = -1;
    edge.winding = winding;
    return true;
}

bool setQuadEdge(AnalyticEdge& edge, CurveStepper& stepper, const SkPoint pts[3]) {
    FDot6 x0 = scaledFDot6(pts[0].fX), y0 = scaledFDot6(pts[0].fY);
    const FDot6 x1 = scaledFDot6(pts[1].fX), y1 = scaledFDot6(pts[1].fY);
    FDot6 x2 = scaledFDot6(pts[2].fX), y2 = scaledFDot6(pts[2].fY);
    int8_t winding = 1;
    if (y0 > y2) {
        std::swap(x0, x2);
        std::swap(y0, y2);
        winding = -1;
    }
    // Too flat to reach a quarter row.
    if (fdot6Round(y0) == fdot6Round(y2)) {
        return false;
    }
    int shift = diffToShift((x1 * 2 - x0 - x2) >> 2, (y1 * 2 - y0 - y2) >> 2);
    shift = std::clamp(shift, 1, kMaxCurveShift);
    CurveStepper s;
    s.cubic = false;
    s.count = 1 << shift;
    s.shift = shift - 1;
    // The coefficients are kept at half their value; the step shift is one less to make up for it.
    const auto axis = [&](FDot6 a0, FDot6 a1, FDot6 a2, Fixed& value, Fixed& d, Fixed& dd, Fixed& last) {
        const Fixed A = fdot6ToFixed(a0 - a1 - a1 + a2) >> 1;
        const Fixed B = fdot6ToFixed(a1 - a0);
        value = fdot6ToFixed(a0) >> kAccuracy;
        d = (B + (A >> shift)) >> kAccuracy;
        dd = (A >> (shift - 1)) >> kAccuracy;
        last = fdot6ToFixed(a2) >> kAccuracy;
    };
    axis(x0, x1, x2, s.x, s.dx, s.ddx, s.lastX);
    axis(y0, y1, y2, s.y, s.dy, s.ddy, s.lastY);
    s.y = snapY(s.y);
    s.lastY = snapY(s.lastY);
    s.snappedX = s.x;
    s.snappedY = s.y;
    stepper = s;
    edge.winding = winding;
    return nextQuadSegment(edge, stepper);
}

bool setCubicEdge(AnalyticEdge& edge, CurveStepper& stepper, const SkPoint pts[4]) {
    FDot6 x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = scaledFDot6(pts[i].fX);
        y[i] = scaledFDot6(pts[i].fY);
    }
    int8_t winding = 1;
    if (y[0] > y[3]) {
        std::swap(x[0], x[3]);
        std::swap(x[1], x[2]);
        std::swap(y[0], y[3]);
        std::swap(y[1], y[2]);
        winding = -1;
    }
    if (fdot6Round(y[0]) == fdot6Round(y[3])) {
        return false;
    }
    // One more halving than the bend alone asks for.
    const int shift = std::min(
        diffToShift(cubicDeltaFromLine(x[0], x[1], x[2], x[3]), cubicDeltaFromLine(y[0], y[1], y[2], y[3])) +
            1,
        kMaxCurveShift);
    int upShift = 6, dShift = shift + upShift - 10;
    if (dShift < 0) {
        dShift = 0;
        upShift = 10 - shift;
    }
    CurveStepper s;
    s.cubic = true;
    s.count = -(1 << shift);
    s.shift = shift;
    s.dShift = dShift;
    const auto axis = [&](const FDot6 v[4], Fixed& value, Fixed& d, Fixed& dd, Fixed& ddd, Fixed& last) {
        const Fixed B = (3 * (v[1] - v[0])) * (1 << upShift);
        const Fixed C = (3 * (v[0] - v[1] - v[1] + v[2])) * (1 << upShift);
        const Fixed D = (v[3] + 3 * (v[1] - v[2]) - v[0]) * (1 << upShift);
        value = fdot6ToFixed(v[0]) >> kAccuracy;
        d = (B + (C >> shift) + (D >> 2 * shift)) >> kAccuracy;
        dd = (2 * C + ((3 * D) >> (shift - 1))) >> kAccuracy;
        ddd = ((3 * D) >> (shift - 1)) >> kAccuracy;
        last = fdot6ToFixed(v[3]) >> kAccuracy;
    };
    axis(x, s.x, s.dx, s.ddx, s.dddx, s.lastX);
    axis(y, s.y, s.dy, s.ddy, s.dddy, s.lastY);
    s.y = snapY(s.y);
    s.lastY = snapY(s.lastY);
    s.snappedX = s.x;
    s.snappedY = s.y;
    stepper = s;
    edge.winding = winding;
    return nextCubicSegment(edge, stepper);
}

bool nextCurveSegment(AnalyticEdge& edge, CurveStepper& stepper, bool continuous) {
    if (stepper.count == 0) {
        return false;
    }
    if (continuous) {
        // A cubic also steps on from there; a quad keeps stepping from its own vertices.
        if (stepper.cubic) {
            stepper.x = edge.x;
        }
        stepper.snappedX = edge.x;
        stepper.snappedY = edge.y;
    }
    return stepper.cubic ? nextCubicSegment(edge, stepper) : nextQuadSegment(edge, stepper);
}

bool curveIsSmooth(const CurveStepper& s) {
    if (s.cubic) {
        return std::abs(s.dx) >> 1 >= std::abs(s.ddx) >> s.shift &&
               std::abs(s.ddx) >> 1 >= std::abs(s.dddx) && (s.dy - (s.ddy >> s.shift)) >> s.dShift >= kFixed1;
    }
    return std::abs(s.dx) >> 1 >= std::abs(s.ddx) && std::abs(s.dy) >> 1 >= std::abs(s.ddy) &&
           (s.dy - s.ddy) >> s.shift >= kFixed1;
}

} // namespace skc

#include "src/raster/CurveFlattener.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace skc {

namespace {

// Deep enough for curves millions of pixels long; only pieces crossing the cull rect are split, so the
// work stays small, and the cap bounds it for degenerate input.
constexpr int kMaxDepth = 24;
// skia turns conics into quads within a quarter pixel before scan conversion.
constexpr SkScalar kConicTolerance = 0.25f;
// Even steps apply to pieces no larger than this; larger ones (mostly outside the clip) are halved first.
constexpr double kMaxSteppedExtent = 4096;
// At most 2^6 steps per piece.
constexpr int kMaxStepShift = 6;

DevicePoint mid(const DevicePoint& a, const DevicePoint& b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

DevicePoint toDevice(const SkPoint& p) {
    return {p.fX, p.fY};
}

// A quick distance estimate: the larger component plus half the smaller.
double roughLength(double dx, double dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    return dx > dy ? dx + dy / 2 : dy + dx / 2;
}

// Binary digits of the integer part of v (0 below 1).
int bitLength(double v) {
    return v < 1 ? 0 : v >= 1 << 30 ? 31 : static_cast<int>(std::floor(std::log2(v))) + 1;
}

// log2 of the step count for a bend of `deviation` pixels, counted in units of 1/unitsPerPixel: each
// halving of the step quarters the error.
int stepShift(double deviation, double unitsPerPixel) {
    return std::min(bitLength(std::floor(deviation * unitsPerPixel + 0.5)) / 2, kMaxStepShift);
}

double quadBend(const DevicePoint p[3]) {
    return roughLength((2 * p[1].x - p[0].x - p[2].x) / 4, (2 * p[1].y - p[0].y - p[2].y) / 4);
}

// How far the inner control points stand from the curve at a third and two thirds.
double cubicBend(const DevicePoint p[4]) {
    const auto third = [&](double a, double b, double c, double d) {
        return (8 * a - 15 * b + 6 * c + d) / 27;
    };
    const double dx = std::max(std::abs(third(p[0].x, p[1].x, p[2].x, p[3].x)),
                               std::abs(third(p[3].x, p[2].x, p[1].x, p[0].x)));
    const double dy = std::max(std::abs(third(p[0].y, p[1].y, p[2].y, p[3].y)),
                               std::abs(third(p[3].y, p[2].y, p[1].y, p[0].y)));
    return roughLength(dx, dy);
}

void stepQuad(const DevicePoint p[3], int steps, std::vector<DevicePoint>& out) {
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / steps, s = 1 - t;
        out.push_back({s * s * p[0].x + 2 * s * t * p[1].x + t * t * p[2].x,
                       s * s * p[0].y + 2 * s * t * p[1].y + t * t * p[2].y});
    }
    out.push_back(p[2]);
}

void stepCubic(const DevicePoint p[4], int steps, std::vector<DevicePoint>& out) {
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / steps, s = 1 - t;
        const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        out.push_back({a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                       a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y});
    }
    out.push_back(p[3]);
}

} // namespace

void CurveFlattener::reset(const SkRect& cull, double precision) {
    fLeft = cull.fLeft;
    fTop = cull.fTop;
    fRight = cull.fRight;
    fBottom = cull.fBottom;
    fPrecision = precision;
}

bool CurveFlattener::outside(const DevicePoint* pts, int count) const {
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    return maxX <= fLeft || minX >= fRight || maxY <= fTop || minY >= fBottom;
}

bool CurveFlattener::smallEnough(const DevicePoint* pts, int count) const {
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    return maxX - minX <= kMaxSteppedExtent && maxY - minY <= kMaxSteppedExtent;
}

void CurveFlattener::addQuad(const SkPoint pts[3], std::vector<DevicePoint>& out) {
    SkPoint monotonic[5];
    const int chops = SkChopQuadAtYExtrema(pts, monotonic);
    for (int i = 0; i <= chops; ++i) {
        this->flattenQuad(monotonic + 2 * i, out);
    }
}

void CurveFlattener::addConic(const SkPoint pts[3], SkScalar weight, std::vector<DevicePoint>& out) {
    const SkPoint* quads = fConicQuads.computeQuads(pts, weight, kConicTolerance);
    for (int i = 0; i < fConicQuads.countQuads(); ++i) {
        this->addQuad(quads + 2 * i, out);
    }
}

void CurveFlattener::addCubic(const SkPoint pts[4], std::vector<DevicePoint>& out) {
    SkPoint monotonic[10];
    const int chops = SkChopCubicAtYExtrema(pts, monotonic);
    for (int i = 0; i <= chops; ++i) {
        this->flattenCubic(monotonic + 3 * i, out);
    }
}

void CurveFlattener::flattenQuad(const SkPoint pts[3], std::vector<DevicePoint>& out) {
    fQuadStack.clear();
    fQuadStack.push_back({{toDevice(pts[0]), toDevice(pts[1]), toDevice(pts[2])}, 0});
    // Depth first, second half pushed first, so pieces come off in curve order.
    while (!fQuadStack.empty()) {
        Quad q = fQuadStack.back();
        fQuadStack.pop_back();
        if (q.depth >= kMaxDepth || this->outside(q.p, 3)) {
            out.push_back(q.p[2]);
            continue;
        }
        if (this->smallEnough(q.p, 3)) {
            const int steps = 1 << stepShift(quadBend(q.p), fPrecision);
            stepQuad(q.p, steps, out);
            continue;
        }
        const DevicePoint a = mid(q.p[0], q.p[1]);
        const DevicePoint b = mid(q.p[1], q.p[2]);
        const DevicePoint m = mid(a, b);
        fQuadStack.push_back({{m, b, q.p[2]}, q.depth + 1});
        fQuadStack.push_back({{q.p[0], a, m}, q.depth + 1});
    }
}

void CurveFlattener::flattenCubic(const SkPoint pts[4], std::vector<DevicePoint>& out) {
    fCubicStack.clear();
    fCubicStack.push_back({{toDevice(pts[0]), toDevice(pts[1]), toDevice(pts[2]), toDevice(pts[3])}, 0});
    while (!fCubicStack.empty()) {
        Cubic c = fCubicStack.back();
        fCubicStack.pop_back();
        if (c.depth >= kMaxDepth || this->outside(c.p, 4)) {
            out.push_back(c.p[3]);
            continue;
        }
        if (this->smallEnough(c.p, 4)) {
            // Fills take one more halving than a quad of the same bend needs.
            const int steps = 1 << std::min(stepShift(cubicBend(c.p), fPrecision) + 1, kMaxStepShift);
            stepCubic(c.p, steps, out);
            continue;
        }
        const DevicePoint ab = mid(c.p[0], c.p[1]);
        const DevicePoint bc = mid(c.p[1], c.p[2]);
        const DevicePoint cd = mid(c.p[2], c.p[3]);
        const DevicePoint abc = mid(ab, bc);
        const DevicePoint bcd = mid(bc, cd);
        const DevicePoint m = mid(abc, bcd);
        fCubicStack.push_back({{m, bcd, cd, c.p[3]}, c.depth + 1});
        fCubicStack.push_back({{c.p[0], ab, abc, m}, c.depth + 1});
    }
}

} // namespace skc

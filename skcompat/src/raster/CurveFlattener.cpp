#include "raster/CurveFlattener.h"

#include "geometry/SkGeometry.h"

#include <algorithm>
#include <cmath>

namespace skc {

namespace {

// Deep enough for curves millions of pixels long; only pieces crossing the cull rect are split, so the
// work stays small, and the cap bounds it for degenerate input.
constexpr int kMaxDepth = 24;
// skia turns conics into quads within a quarter pixel before scan conversion.
constexpr SkScalar kConicTolerance = 0.25f;

DevicePoint mid(const DevicePoint& a, const DevicePoint& b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

double secondDifference(const DevicePoint& a, const DevicePoint& b, const DevicePoint& c) {
    return std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y);
}

DevicePoint toDevice(const SkPoint& p) {
    return {p.fX, p.fY};
}

} // namespace

CurveFlattener::CurveFlattener(const SkRect& cull, double tolerance)
    : fLeft(cull.fLeft), fTop(cull.fTop), fRight(cull.fRight), fBottom(cull.fBottom), fTolerance(tolerance) {}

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

void CurveFlattener::addQuad(const SkPoint pts[3], std::vector<DevicePoint>& out) {
    fQuadStack.clear();
    fQuadStack.push_back({{toDevice(pts[0]), toDevice(pts[1]), toDevice(pts[2])}, 0});
    // Depth first, second half pushed first, so pieces come off in curve order.
    while (!fQuadStack.empty()) {
        Quad q = fQuadStack.back();
        fQuadStack.pop_back();
        const bool flat = secondDifference(q.p[0], q.p[1], q.p[2]) * 0.25 <= fTolerance;
        if (flat || q.depth >= kMaxDepth || this->outside(q.p, 3)) {
            out.push_back(q.p[2]);
            continue;
        }
        const DevicePoint a = mid(q.p[0], q.p[1]);
        const DevicePoint b = mid(q.p[1], q.p[2]);
        const DevicePoint m = mid(a, b);
        fQuadStack.push_back({{m, b, q.p[2]}, q.depth + 1});
        fQuadStack.push_back({{q.p[0], a, m}, q.depth + 1});
    }
}

void CurveFlattener::addConic(const SkPoint pts[3], SkScalar weight, std::vector<DevicePoint>& out) {
    const SkPoint* quads = fConicQuads.computeQuads(pts, weight, kConicTolerance);
    for (int i = 0; i < fConicQuads.countQuads(); ++i) {
        this->addQuad(quads + 2 * i, out);
    }
}

void CurveFlattener::addCubic(const SkPoint pts[4], std::vector<DevicePoint>& out) {
    fCubicStack.clear();
    fCubicStack.push_back({{toDevice(pts[0]), toDevice(pts[1]), toDevice(pts[2]), toDevice(pts[3])}, 0});
    while (!fCubicStack.empty()) {
        Cubic c = fCubicStack.back();
        fCubicStack.pop_back();
        const double deviation = 0.75 * std::max(secondDifference(c.p[0], c.p[1], c.p[2]),
                                                 secondDifference(c.p[1], c.p[2], c.p[3]));
        if (deviation <= fTolerance || c.depth >= kMaxDepth || this->outside(c.p, 4)) {
            out.push_back(c.p[3]);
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

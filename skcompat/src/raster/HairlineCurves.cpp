#include "src/raster/HairlineCurves.h"

#include "include/core/SkScalar.h"
#include "src/geometry/SkGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace skc {

namespace {

constexpr int kMaxQuadLevel = 5;
constexpr int kMaxCubicLevel = 9;

// The control point's distance from the chord's middle, in whole pixels, roughly; each halving of the
// step quarters it, until it is under a pixel.
int quadLevel(const SkPoint p[3]) {
    const auto ceilPixels = [](float v) { return static_cast<uint32_t>(SkScalarCeilToInt(std::abs(v))); };
    const uint32_t dx = ceilPixels((p[0].fX + p[2].fX) * 0.5f - p[1].fX);
    const uint32_t dy = ceilPixels((p[0].fY + p[2].fY) * 0.5f - p[1].fY);
    const uint32_t distance = dx > dy ? dx + (dy >> 1) : dy + (dx >> 1);
    return std::min((33 - std::countl_zero(distance)) >> 1, kMaxQuadLevel);
}

// The inner control points' distance from the chord's thirds, against an eighth of a pixel growing
// fourfold with each halving of the step.
int cubicLines(const SkPoint p[4]) {
    const float oneThird = 1.0f / 3.0f, twoThirds = 2.0f / 3.0f;
    float distance = 0;
    for (const auto& [inner, near, far] : {std::tuple{p[1], p[0], p[3]}, std::tuple{p[2], p[3], p[0]}}) {
        distance = std::max({distance, std::abs(inner.fX - (oneThird * far.fX + twoThirds * near.fX)),
                             std::abs(inner.fY - (oneThird * far.fY + twoThirds * near.fY))});
    }
    float tolerance = 1.0f / 8;
    for (int level = 0; level < kMaxCubicLevel; ++level, tolerance *= 4) {
        if (distance < tolerance) {
            return 1 << level;
        }
    }
    return 1 << kMaxCubicLevel;
}

void stepCubic(const SkPoint p[4], std::vector<SkPoint>& out) {
    const int lines = cubicLines(p);
    // Power form, evaluated as skia evaluates it so the points agree to the last bit.
    const SkPoint a = p[3] + (p[1] - p[2]) * 3 - p[0];
    const SkPoint b = (p[2] - p[1] * 2 + p[0]) * 3;
    const SkPoint c = (p[1] - p[0]) * 3;
    const float dt = 1.0f / lines;
    float t = 0;
    for (int i = 1; i < lines; ++i) {
        t += dt;
        out.push_back(((a * t + b) * t + c) * t + p[0]);
    }
    out.push_back(p[3]);
}

// Both inner control points within a right angle of the chord at both ends.
bool nicelyShaped(const SkPoint p[4]) {
    const auto acute = [](SkPoint a, SkPoint pivot, SkPoint b) {
        return SkPoint::DotProduct(a - pivot, b - pivot) >= 0;
    };
    return acute(p[1], p[0], p[3]) && acute(p[2], p[0], p[3]) && acute(p[1], p[3], p[0]) &&
           acute(p[2], p[3], p[0]);
}

} // namespace

void stepHairlineQuad(const SkPoint pts[3], std::vector<SkPoint>& out) {
    const int lines = 1 << quadLevel(pts);
    const SkPoint a = pts[2] - pts[1] * 2 + pts[0];
    const SkPoint b = (pts[1] - pts[0]) * 2;
    const float dt = 1.0f / lines;
    float t = 0;
    for (int i = 1; i < lines; ++i) {
        t += dt;
        out.push_back((a * t + b) * t + pts[0]);
    }
    out.push_back(pts[2]);
}

void stepHairlineCubic(const SkPoint pts[4], std::vector<SkPoint>& out) {
    if (nicelyShaped(pts)) {
        stepCubic(pts, out);
        return;
    }
    // Otherwise stepped in pieces cut where the curvature peaks.
    SkPoint pieces[13];
    const int count = SkChopCubicAtMaxCurvature(pts, pieces);
    for (int i = 0; i < count; ++i) {
        stepCubic(pieces + 3 * i, out);
    }
}

} // namespace skc

#include "src/geometry/SkW0PlaneClip.h"

#include "include/core/SkMatrix.h"

#include <vector>

namespace skc {

SkRect perspectiveClippedBounds(const SkMatrix& matrix, const SkPoint pts[], int count) {
    auto w = [&matrix](SkPoint p) {
        return matrix[SkMatrix::kMPersp0] * p.fX + matrix[SkMatrix::kMPersp1] * p.fY +
               matrix[SkMatrix::kMPersp2];
    };
    std::vector<SkPoint> kept;
    kept.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        const SkPoint a = pts[i];
        const SkPoint b = pts[(i + 1) % count];
        const float wa = w(a);
        const float wb = w(b);
        const bool aIn = wa >= kW0PlaneDistance;
        const bool bIn = wb >= kW0PlaneDistance;
        if (aIn) {
            kept.push_back(a);
        }
        if (aIn != bIn) {
            // w is linear in source coordinates, so the crossing is found by interpolation.
            const float t = (kW0PlaneDistance - wa) / (wb - wa);
            kept.push_back({a.fX + (b.fX - a.fX) * t, a.fY + (b.fY - a.fY) * t});
        }
    }
    SkRect bounds = SkRect::MakeEmpty();
    if (kept.empty()) {
        return bounds;
    }
    matrix.mapPoints(kept.data(), kept.data(), static_cast<int>(kept.size()));
    bounds.setBoundsCheck(kept.data(), static_cast<int>(kept.size()));
    return bounds;
}

} // namespace skc

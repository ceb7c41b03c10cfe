#include "include/core/SkPath.h"

#include "src/geometry/SkGeometry.h"

#include <cmath>

namespace {

// Points must keep w at least this far in front of the eye to survive a perspective transform.
constexpr SkScalar kW0PlaneDistance = 0.05f;

enum class PlaneSide { kAllNegative, kAllPositive, kMixed, kInvalid };

// Which side of the plane a*x + b*y + c = 0 (the perspective row less the w limit) the bounds lie on.
PlaneSide classifyBounds(const SkMatrix& matrix, const SkRect& bounds) {
    double a = matrix[SkMatrix::kMPersp0];
    double b = matrix[SkMatrix::kMPersp1];
    double c = matrix[SkMatrix::kMPersp2] - kW0PlaneDistance;
    const double mag = std::sqrt(a * a + b * b);
    if (!std::isfinite(mag) || mag == 0) {
        return PlaneSide::kInvalid;
    }
    const double scale = 1.0 / mag;
    a *= scale;
    b *= scale;
    c *= scale;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
        return PlaneSide::kInvalid;
    }
    const SkScalar fa = static_cast<SkScalar>(a);
    const SkScalar fb = static_cast<SkScalar>(b);
    const SkScalar fc = static_cast<SkScalar>(c);
    // The diagonal aligned with the plane's normal crosses the plane when the bounds do.
    const SkScalar minX = fa >= 0 ? bounds.fLeft : bounds.fRight;
    const SkScalar maxX = fa >= 0 ? bounds.fRight : bounds.fLeft;
    const SkScalar minY = fb >= 0 ? bounds.fTop : bounds.fBottom;
    const SkScalar maxY = fb >= 0 ? bounds.fBottom : bounds.fTop;
    const SkScalar test = fa * minX + fb * minY + fc;
    const SkScalar sign = test * (fa * maxX + fb * maxY + fc);
    if (sign > 0) {
        return test < 0 ? PlaneSide::kAllNegative : PlaneSide::kAllPositive;
    }
    return PlaneSide::kMixed;
}

// Perspective does not keep cubics cubic: four cubics per source cubic keep the error small.
void subdivideCubicTo(SkPath* path, const SkPoint pts[4], int level = 2) {
    if (--level >= 0) {
        SkPoint tmp[7];
        SkChopCubicAtHalf(pts, tmp);
        subdivideCubicTo(path, &tmp[0], level);
        subdivideCubicTo(path, &tmp[3], level);
    } else {
        path->cubicTo(pts[1], pts[2], pts[3]);
    }
}

} // namespace

void SkPath::offset(SkScalar dx, SkScalar dy, SkPath* dst) const {
    this->transform(SkMatrix::Translate(dx, dy), dst);
}

void SkPath::transform(const SkMatrix& matrix, SkPath* dst, SkApplyPerspectiveClip pc) const {
    if (dst == nullptr) {
        dst = const_cast<SkPath*>(this);
    }
    if (matrix.isIdentity()) {
        if (dst != this) {
            *dst = *this;
        }
        return;
    }
    if (matrix.hasPerspective()) {
        const SkPath* src = this;
        SkPath empty;
        if (pc == SkApplyPerspectiveClip::kYes) {
            switch (classifyBounds(matrix, this->getBounds())) {
            case PlaneSide::kAllPositive:
            case PlaneSide::kMixed:
                break;
            case PlaneSide::kAllNegative:
            case PlaneSide::kInvalid:
                // Entirely behind the eye (or a degenerate perspective row): nothing is left.
                src = &empty;
                break;
            }
        }
        SkPath tmp;
        tmp.fFillType = fFillType;
        // Iterating (rather than copying) adds explicit closing lines; quads become conics
        // whose weights follow the projection.
        Iter iter(*src, false);
        SkPoint pts[4];
        for (Verb verb; (verb = iter.next(pts)) != kDone_Verb;) {
            switch (verb) {
            case kMove_Verb:
                tmp.moveTo(pts[0]);
                break;
            case kLine_Verb:
                tmp.lineTo(pts[1]);
                break;
            case kQuad_Verb:
                tmp.conicTo(pts[1], pts[2], SkConic::TransformW(pts, SK_Scalar1, matrix));
                break;
            case kConic_Verb:
                tmp.conicTo(pts[1], pts[2], SkConic::TransformW(pts, iter.conicWeight(), matrix));
                break;
            case kCubic_Verb:
                subdivideCubicTo(&tmp, pts);
                break;
            case kClose_Verb:
                tmp.close();
                break;
            case kDone_Verb:
                break;
            }
        }
        matrix.mapPoints(tmp.fPoints.data(), tmp.countPoints());
        tmp.fIsVolatile = fIsVolatile;
        tmp.recomputeBounds();
        dst->swap(tmp);
        return;
    }
    if (dst != this) {
        dst->fVerbs = fVerbs;
        dst->fConicWeights = fConicWeights;
        dst->fPoints.resize(fPoints.size());
        dst->fLastMoveToIndex = fLastMoveToIndex;
        dst->fFillType = fFillType;
        dst->fIsVolatile = fIsVolatile;
        dst->fSegmentMask = fSegmentMask;
    }
    matrix.mapPoints(dst->fPoints.data(), fPoints.data(), this->countPoints());
    // An axis-preserving map keeps an oval an oval.
    dst->fIsOval = fIsOval && matrix.rectStaysRect();
    dst->recomputeBounds();
}

#include "src/stroke/StrokeCapsJoins.h"

#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "src/geometry/SkGeometry.h"

#include <utility>

namespace skc {
namespace {

SkVector rotateCW(const SkVector& v) {
    return {-v.fY, v.fX};
}

void buttCapper(SkPath* path, const SkPoint&, const SkVector&, const SkPoint& stop, SkPath*) {
    path->lineTo(stop.fX, stop.fY);
}

void roundCapper(SkPath* path, const SkPoint& pivot, const SkVector& normal, const SkPoint& stop, SkPath*) {
    const SkVector parallel = rotateCW(normal);
    const SkPoint projectedCenter = pivot + parallel;
    path->conicTo(projectedCenter + normal, projectedCenter, SK_ScalarRoot2Over2);
    path->conicTo(projectedCenter - normal, stop, SK_ScalarRoot2Over2);
}

void squareCapper(SkPath* path, const SkPoint& pivot, const SkVector& normal, const SkPoint& stop,
                  SkPath* otherPath) {
    const SkVector parallel = rotateCW(normal);
    if (otherPath) {
        // The contour ended in a line: extend it instead of adding a corner point.
        path->setLastPt(pivot.fX + normal.fX + parallel.fX, pivot.fY + normal.fY + parallel.fY);
        path->lineTo(pivot.fX - normal.fX + parallel.fX, pivot.fY - normal.fY + parallel.fY);
    } else {
        path->lineTo(pivot.fX + normal.fX + parallel.fX, pivot.fY + normal.fY + parallel.fY);
        path->lineTo(pivot.fX - normal.fX + parallel.fX, pivot.fY - normal.fY + parallel.fY);
        path->lineTo(stop.fX, stop.fY);
    }
}

bool isClockwise(const SkVector& before, const SkVector& after) {
    return before.fX * after.fY > before.fY * after.fX;
}

enum AngleType { kNearly180_AngleType, kSharp_AngleType, kShallow_AngleType, kNearlyLine_AngleType };

AngleType dotToAngleType(SkScalar dot) {
    if (dot >= 0) {
        return SkScalarNearlyZero(1 - dot) ? kNearlyLine_AngleType : kShallow_AngleType;
    }
    return SkScalarNearlyZero(1 + dot) ? kNearly180_AngleType : kSharp_AngleType;
}

void handleInnerJoin(SkPath* inner, const SkPoint& pivot, const SkVector& after) {
    // Going through the pivot keeps a wide stroke's inner side from showing a stray diagonal.
    inner->lineTo(pivot.fX, pivot.fY);
    inner->lineTo(pivot.fX - after.fX, pivot.fY - after.fY);
}

void bluntJoiner(SkPath* outer, SkPath* inner, const SkVector& beforeUnitNormal, const SkPoint& pivot,
                 const SkVector& afterUnitNormal, SkScalar radius, SkScalar, bool, bool) {
    SkVector after;
    afterUnitNormal.scale(radius, &after);
    if (!isClockwise(beforeUnitNormal, afterUnitNormal)) {
        std::swap(outer, inner);
        after.negate();
    }
    outer->lineTo(pivot.fX + after.fX, pivot.fY + after.fY);
    handleInnerJoin(inner, pivot, after);
}

void roundJoiner(SkPath* outer, SkPath* inner, const SkVector& beforeUnitNormal, const SkPoint& pivot,
                 const SkVector& afterUnitNormal, SkScalar radius, SkScalar, bool, bool) {
    const SkScalar dotProd = SkPoint::DotProduct(beforeUnitNormal, afterUnitNormal);
    if (dotToAngleType(dotProd) == kNearlyLine_AngleType) {
        return;
    }
    SkVector before = beforeUnitNormal;
    SkVector after = afterUnitNormal;
    SkRotationDirection dir = kCW_SkRotationDirection;
    if (!isClockwise(before, after)) {
        std::swap(outer, inner);
        before.negate();
        after.negate();
        dir = kCCW_SkRotationDirection;
    }
    SkMatrix matrix;
    matrix.setScale(radius, radius);
    matrix.postTranslate(pivot.fX, pivot.fY);
    SkConic conics[SkConic::kMaxConicsForArc];
    const int count = SkConic::BuildUnitArc(before, after, dir, &matrix, conics);
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            outer->conicTo(conics[i].fPts[1], conics[i].fPts[2], conics[i].fW);
        }
        after.scale(radius);
        handleInnerJoin(inner, pivot, after);
    }
}

void miterJoiner(SkPath* outer, SkPath* inner, const SkVector& beforeUnitNormal, const SkPoint& pivot,
                 const SkVector& afterUnitNormal, SkScalar radius, SkScalar invMiterLimit, bool prevIsLine,
                 bool currIsLine) {
    constexpr SkScalar kOneOverSqrt2 = 0.707106781f;
    // Normals rather than tangents, so the dot product has the opposite sign.
    const SkScalar dotProd = SkPoint::DotProduct(beforeUnitNormal, afterUnitNormal);
    const AngleType angleType = dotToAngleType(dotProd);
    SkVector before = beforeUnitNormal;
    SkVector after = afterUnitNormal;
    SkVector mid;

    if (angleType == kNearlyLine_AngleType) {
        return;
    }
    bool miter = true;
    if (angleType == kNearly180_AngleType) {
        currIsLine = false;
        miter = false;
    } else {
        const bool ccw = !isClockwise(before, after);
        if (ccw) {
            std::swap(outer, inner);
            before.negate();
            after.negate();
        }
        if (0 == dotProd && invMiterLimit <= kOneOverSqrt2) {
            // An upright right angle, common in rectangles: exact and cheap.
            mid = (before + after) * radius;
        } else {
            // The miter length is radius / sin(half angle); too long means bevel.
            const SkScalar sinHalfAngle = SkScalarSqrt(SkScalarHalf(1 + dotProd));
            if (sinHalfAngle < invMiterLimit) {
                currIsLine = false;
                miter = false;
            } else {
                if (angleType == kSharp_AngleType) {
                    mid.set(after.fY - before.fY, before.fX - after.fX);
                    if (ccw) {
                        mid.negate();
                    }
                } else {
                    mid.set(before.fX + after.fX, before.fY + after.fY);
                }
                mid.setLength(radius / sinHalfAngle);
            }
        }
    }
    if (miter) {
        if (prevIsLine) {
            outer->setLastPt(pivot.fX + mid.fX, pivot.fY + mid.fY);
        } else {
            outer->lineTo(pivot.fX + mid.fX, pivot.fY + mid.fY);
        }
    }
    after.scale(radius);
    if (!currIsLine) {
        outer->lineTo(pivot.fX + after.fX, pivot.fY + after.fY);
    }
    handleInnerJoin(inner, pivot, after);
}

} // namespace

CapProc capFactory(SkPaint::Cap cap) {
    switch (cap) {
    case SkPaint::kRound_Cap:
        return roundCapper;
    case SkPaint::kSquare_Cap:
        return squareCapper;
    case SkPaint::kButt_Cap:
        break;
    }
    return buttCapper;
}

JoinProc joinFactory(SkPaint::Join join) {
    switch (join) {
    case SkPaint::kRound_Join:
        return roundJoiner;
    case SkPaint::kBevel_Join:
        return bluntJoiner;
    case SkPaint::kMiter_Join:
        break;
    }
    return miterJoiner;
}

} // namespace skc

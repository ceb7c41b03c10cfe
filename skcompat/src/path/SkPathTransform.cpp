#include "include/core/SkPath.h"

#include "src/geometry/SkGeometry.h"
#include "src/path/SkPathW0PlaneClip.h"

namespace {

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
        SkPath clipped;
        if (pc == SkApplyPerspectiveClip::kYes && skc::PerspectiveClip(*this, matrix, &clipped)) {
            src = &clipped;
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
        matrix.mapPoints(tmp.edit().fPoints.data(), tmp.countPoints());
        tmp.fIsVolatile = fIsVolatile;
        tmp.recomputeBounds();
        dst->swap(tmp);
        return;
    }
    // Nothing else sees these points: they can move where they are.
    const bool inPlace = dst == this && fData->unique();
    // Keeps the source alive (and unchanged) when transforming in place from shared geometry.
    const sk_sp<Data> source = fData;
    if (dst != this) {
        dst->fLastMoveToIndex = fLastMoveToIndex;
        dst->fFillType = fFillType;
        dst->fIsVolatile = fIsVolatile;
    }
    // An axis-preserving map keeps an oval an oval.
    const bool isOval = source->fIsOval && matrix.rectStaysRect();
    if (inPlace) {
        Data& data = *fData;
        matrix.mapPoints(data.fPoints.data(), data.fPoints.data(), static_cast<int>(data.fPoints.size()));
        data.fIsOval = isOval;
        data.fConvexity.store(kUnknownConvexity, std::memory_order_relaxed);
        data.fBoundsDirty.store(true, std::memory_order_relaxed);
        return;
    }
    // The destination's own storage is reused when nothing else shares it.
    sk_sp<Data> data = dst != this && dst->fData->unique() ? dst->fData : sk_make_sp<Data>();
    data->fVerbs = source->fVerbs;
    data->fConicWeights = source->fConicWeights;
    data->fSegmentMask = source->fSegmentMask;
    data->fPoints.resize(source->fPoints.size());
    matrix.mapPoints(data->fPoints.data(), source->fPoints.data(), static_cast<int>(source->fPoints.size()));
    data->fIsOval = isOval;
    dst->fData = std::move(data);
    dst->recomputeBounds();
}

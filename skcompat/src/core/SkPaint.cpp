#include "include/core/SkPaint.h"

#include "include/core/SkPathEffect.h"
#include "include/core/SkPathUtils.h"

SkPaint::SkPaint() = default;
SkPaint::SkPaint(const SkPaint&) = default;
SkPaint::SkPaint(SkPaint&&) = default;
SkPaint::~SkPaint() = default;
SkPaint& SkPaint::operator=(const SkPaint&) = default;
SkPaint& SkPaint::operator=(SkPaint&&) = default;

void SkPaint::setStyle(Style style) {
    if (static_cast<unsigned>(style) < kStyleCount) {
        fStyle = style;
    }
}

void SkPaint::setStroke(bool isStroke) {
    fStyle = isStroke ? kStroke_Style : kFill_Style;
}

void SkPaint::setStrokeWidth(SkScalar width) {
    if (width >= 0) {
        fWidth = width;
    }
}

void SkPaint::setStrokeMiter(SkScalar miter) {
    if (miter >= 0) {
        fMiterLimit = miter;
    }
}

void SkPaint::setStrokeCap(Cap cap) {
    if (static_cast<unsigned>(cap) < kCapCount) {
        fCap = cap;
    }
}

void SkPaint::setStrokeJoin(Join join) {
    if (static_cast<unsigned>(join) < kJoinCount) {
        fJoin = join;
    }
}

sk_sp<SkPathEffect> SkPaint::refPathEffect() const {
    return fPathEffect;
}

void SkPaint::setPathEffect(sk_sp<SkPathEffect> pathEffect) {
    fPathEffect = std::move(pathEffect);
}

bool SkPaint::getFillPath(const SkPath& src, SkPath* dst, const SkRect* cullRect, SkScalar resScale) const {
    return skpathutils::FillPathWithPaint(src, *this, dst, cullRect, resScale);
}

bool SkPaint::getFillPath(const SkPath& src, SkPath* dst, const SkRect* cullRect, const SkMatrix& ctm) const {
    return skpathutils::FillPathWithPaint(src, *this, dst, cullRect, ctm);
}

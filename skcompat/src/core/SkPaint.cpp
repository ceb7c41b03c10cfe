#include "include/core/SkPaint.h"

#include "src/core/SkBlenderBase.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkPathUtils.h"
#include "include/core/SkShader.h"

#include <algorithm>
#include <cmath>

SkPaint::SkPaint() = default;
SkPaint::SkPaint(const SkPaint&) = default;
SkPaint::SkPaint(SkPaint&&) = default;
SkPaint::~SkPaint() = default;
SkPaint& SkPaint::operator=(const SkPaint&) = default;
SkPaint& SkPaint::operator=(SkPaint&&) = default;

SkPaint::SkPaint(const SkColor4f& color, SkColorSpace* colorSpace) {
    this->setColor(color, colorSpace);
}

void SkPaint::reset() {
    *this = SkPaint();
}

void SkPaint::setColor(SkColor color) {
    fColor4f = SkColor4f::FromColor(color);
}

void SkPaint::setColor(const SkColor4f& color, SkColorSpace*) {
    fColor4f = {color.fR, color.fG, color.fB, std::clamp(color.fA, 0.0f, 1.0f)};
    if (std::isnan(color.fA)) {
        fColor4f.fA = 0;
    }
}

uint8_t SkPaint::getAlpha() const {
    return static_cast<uint8_t>(std::lround(fColor4f.fA * 255));
}

void SkPaint::setAlphaf(float a) {
    fColor4f.fA = std::isnan(a) ? 0 : std::clamp(a, 0.0f, 1.0f);
}

void SkPaint::setARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) {
    this->setColor(SkColorSetARGB(a, r, g, b));
}

sk_sp<SkShader> SkPaint::refShader() const {
    return fShader;
}

void SkPaint::setShader(sk_sp<SkShader> shader) {
    fShader = std::move(shader);
}

sk_sp<SkColorFilter> SkPaint::refColorFilter() const {
    return fColorFilter;
}

void SkPaint::setColorFilter(sk_sp<SkColorFilter> colorFilter) {
    fColorFilter = std::move(colorFilter);
}

sk_sp<SkMaskFilter> SkPaint::refMaskFilter() const {
    return fMaskFilter;
}

void SkPaint::setMaskFilter(sk_sp<SkMaskFilter> maskFilter) {
    fMaskFilter = std::move(maskFilter);
}

sk_sp<SkImageFilter> SkPaint::refImageFilter() const {
    return fImageFilter;
}

void SkPaint::setImageFilter(sk_sp<SkImageFilter> imageFilter) {
    fImageFilter = std::move(imageFilter);
}

std::optional<SkBlendMode> SkPaint::asBlendMode() const {
    return fBlender ? asBlenderBase(fBlender.get())->asBlendMode() : SkBlendMode::kSrcOver;
}

SkBlendMode SkPaint::getBlendMode_or(SkBlendMode defaultMode) const {
    return this->asBlendMode().value_or(defaultMode);
}

bool SkPaint::isSrcOver() const {
    return this->asBlendMode() == SkBlendMode::kSrcOver;
}

void SkPaint::setBlendMode(SkBlendMode mode) {
    // Source-over is the default, kept as no blender so paints compare and copy cheaply.
    fBlender = mode == SkBlendMode::kSrcOver ? nullptr : SkBlender::Mode(mode);
}

sk_sp<SkBlender> SkPaint::refBlender() const {
    return fBlender;
}

void SkPaint::setBlender(sk_sp<SkBlender> blender) {
    fBlender = std::move(blender);
}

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

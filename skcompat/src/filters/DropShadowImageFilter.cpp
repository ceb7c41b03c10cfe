#include "include/effects/SkImageFilters.h"

#include "src/filters/BlurImage.h"
#include "src/filters/FilterSpans.h"
#include "src/filters/SkImageFilterBase.h"

#include <cmath>

using skc::FilterContext;
using skc::FilterImage;

namespace {

// The input's silhouette blurred, tinted with the colour and moved by the offset.
class DropShadowImageFilter final : public SkImageFilterBase {
public:
    DropShadowImageFilter(SkVector offset, SkVector sigma, SkColor color, sk_sp<SkImageFilter> input,
                          const SkRect* cropRect)
        : SkImageFilterBase({std::move(input)}, cropRect), fOffset(offset), fSigma(sigma),
          fColor(SkColor4f::FromColor(color).premul()) {}

    const char* getTypeName() const override { return "SkDropShadowImageFilter"; }

protected:
    SkIRect onFilterNodeBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction) const override {
        SkVector sigma = skc::deviceSigma(ctm, fSigma);
        SkIPoint offset = skc::roundOffset(skc::mapVector(ctm, fOffset));
        if (direction == kReverse_MapDirection) {
            offset = -offset;
        }
        return SkRect::Make(src.makeOffset(offset)).makeOutset(3 * sigma.fX, 3 * sigma.fY).roundOut();
    }

    FilterImage onFilterImage(const FilterContext& ctx) const override {
        FilterImage input = this->filterInput(0, ctx);
        if (input.isEmpty()) {
            return {};
        }
        SkIPoint offset = skc::roundOffset(skc::mapVector(ctx.ctm, fOffset));
        SkIRect bounds = this->onFilterNodeBounds(input.bounds(), ctx.ctm, kForward_MapDirection);
        if (!bounds.intersect(ctx.desired)) {
            return {};
        }
        // Blurred where the input lies, then moved.
        SkIRect blurBounds = bounds.makeOffset(-offset);
        FilterImage blurred = FilterImage::Make(blurBounds);
        FilterImage output = FilterImage::Make(bounds);
        if (blurred.isEmpty() || output.isEmpty()) {
            return {};
        }
        skc::blurPixels(input.pixmap(), input.bounds(), skc::deviceSigma(ctx.ctm, fSigma),
                        skc::BlurAxis::Kind::kImage, SkTileMode::kDecal, blurred.pixmap(), blurBounds);
        blurred.origin += offset;
        skc::fillFilterImage(output, [&](int x, int y, int count, skc::ColorSpan& span, skc::ColorSpan&) {
            skc::loadFilterSpan(blurred, x, y, count, span);
            for (int i = 0; i < count; ++i) {
                float alpha = span.a[i];
                span.r[i] = fColor.fR * alpha;
                span.g[i] = fColor.fG * alpha;
                span.b[i] = fColor.fB * alpha;
                span.a[i] = fColor.fA * alpha;
            }
        });
        return output;
    }

private:
    SkVector fOffset;
    SkVector fSigma;
    SkPMColor4f fColor;
};

} // namespace

sk_sp<SkImageFilter> SkImageFilters::DropShadowOnly(SkScalar dx, SkScalar dy, SkScalar sigmaX, SkScalar sigmaY,
                                                    SkColor color, sk_sp<SkImageFilter> input,
                                                    const CropRect& cropRect) {
    if (!(sigmaX >= 0) || !(sigmaY >= 0) || !std::isfinite(dx) || !std::isfinite(dy)) {
        return nullptr;
    }
    return sk_make_sp<DropShadowImageFilter>(SkVector{dx, dy}, SkVector{sigmaX, sigmaY}, color, std::move(input),
                                             cropRect);
}

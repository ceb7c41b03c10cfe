#include "include/effects/SkImageFilters.h"

#include "src/filters/BlurImage.h"
#include "src/filters/FilterSpans.h"
#include "src/filters/FilterTranslate.h"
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
    SkIRect onFilterNodeBounds(const SkIRect& src, const SkMatrix& ctm,
                               MapDirection direction) const override {
        SkVector sigma = skc::deviceSigma(ctm, fSigma);
        SkVector offset = skc::mapVector(ctm, fOffset);
        if (direction == kReverse_MapDirection) {
            SkIRect blurred = SkRect::Make(src).makeOutset(3 * sigma.fX, 3 * sigma.fY).roundOut();
            return skc::translatedBounds(blurred, -offset);
        }
        return SkRect::Make(skc::translatedBounds(src, offset))
            .makeOutset(3 * sigma.fX, 3 * sigma.fY)
            .roundOut();
    }

    // As skia draws it: the input moved (fractional offsets take the nearest pixels, the edges their
    // coverage), blurred, then tinted.
    FilterImage onFilterImage(const FilterContext& ctx) const override {
        SkVector sigma = skc::deviceSigma(ctx.ctm, fSigma);
        SkIRect reach = SkRect::Make(ctx.desired).makeOutset(3 * sigma.fX, 3 * sigma.fY).roundOut();
        FilterImage moved =
            skc::translateImage(this->filterInput(0, ctx), skc::mapVector(ctx.ctm, fOffset), reach);
        if (moved.isEmpty()) {
            return {};
        }
        SkIRect bounds = SkRect::Make(moved.bounds()).makeOutset(3 * sigma.fX, 3 * sigma.fY).roundOut();
        if (!bounds.intersect(ctx.desired)) {
            return {};
        }
        FilterImage output = FilterImage::Make(bounds);
        if (output.isEmpty()) {
            return {};
        }
        skc::blurPixels(moved.pixmap(), moved.bounds(), sigma, skc::BlurAxis::Kind::kImage,
                        SkTileMode::kDecal, output.pixmap(), bounds);
        skc::fillFilterImage(output, [&](int x, int y, int count, skc::ColorSpan& span, skc::ColorSpan&) {
            skc::loadFilterSpan(output, x, y, count, span);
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

sk_sp<SkImageFilter> SkImageFilters::DropShadowOnly(SkScalar dx, SkScalar dy, SkScalar sigmaX,
                                                    SkScalar sigmaY, SkColor color,
                                                    sk_sp<SkImageFilter> input, const CropRect& cropRect) {
    if (!(sigmaX >= 0) || !(sigmaY >= 0) || !std::isfinite(dx) || !std::isfinite(dy)) {
        return nullptr;
    }
    return sk_make_sp<DropShadowImageFilter>(SkVector{dx, dy}, SkVector{sigmaX, sigmaY}, color,
                                             std::move(input), cropRect);
}

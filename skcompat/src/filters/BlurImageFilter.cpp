#include "include/effects/SkImageFilters.h"

#include "src/filters/BlurImage.h"
#include "src/filters/SkImageFilterBase.h"

#include <cmath>

using skc::FilterContext;
using skc::FilterImage;

namespace {

class BlurImageFilter final : public SkImageFilterBase {
public:
    BlurImageFilter(SkVector sigma, SkTileMode tileMode, sk_sp<SkImageFilter> input, const SkRect* cropRect)
        : SkImageFilterBase({std::move(input)}, cropRect), fSigma(sigma), fTileMode(tileMode) {}

    const char* getTypeName() const override { return "SkBlurImageFilter"; }

protected:
    SkIRect onFilterNodeBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection) const override {
        SkVector sigma = this->deviceSigma(ctm);
        return SkRect::Make(src).makeOutset(3 * sigma.fX, 3 * sigma.fY).roundOut();
    }

    FilterImage onFilterImage(const FilterContext& ctx) const override {
        FilterImage input = this->filterInput(0, ctx);
        if (input.isEmpty()) {
            return {};
        }
        SkIRect bounds = this->onFilterNodeBounds(input.bounds(), ctx.ctm, kForward_MapDirection);
        if (!bounds.intersect(ctx.desired)) {
            return {};
        }
        FilterImage output = FilterImage::Make(bounds);
        if (!output.isEmpty()) {
            skc::blurPixels(input.pixmap(), input.bounds(), this->deviceSigma(ctx.ctm),
                            skc::BlurAxis::Kind::kImage, fTileMode, output.pixmap(), bounds);
        }
        return output;
    }

private:
    SkVector deviceSigma(const SkMatrix& ctm) const { return skc::deviceSigma(ctm, fSigma); }

    SkVector fSigma;
    SkTileMode fTileMode;
};

} // namespace

sk_sp<SkImageFilter> SkImageFilters::Blur(SkScalar sigmaX, SkScalar sigmaY, SkTileMode tileMode,
                                          sk_sp<SkImageFilter> input, const CropRect& cropRect) {
    if (!(sigmaX >= 0) || !(sigmaY >= 0) || static_cast<unsigned>(tileMode) >= kSkTileModeCount) {
        return nullptr;
    }
    if (sigmaX == 0 && sigmaY == 0 && !cropRect) {
        return input;
    }
    return sk_make_sp<BlurImageFilter>(SkVector{sigmaX, sigmaY}, tileMode, std::move(input), cropRect);
}

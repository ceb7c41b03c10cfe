#include "include/effects/SkImageFilters.h"

#include "src/filters/FilterSpans.h"
#include "src/filters/SkColorFilterBase.h"
#include "src/filters/SkImageFilterBase.h"

using skc::FilterContext;
using skc::FilterImage;

namespace {

class ColorFilterImageFilter final : public SkImageFilterBase {
public:
    ColorFilterImageFilter(sk_sp<SkColorFilter> filter, sk_sp<SkImageFilter> input, const SkRect* cropRect)
        : SkImageFilterBase({std::move(input)}, cropRect), fFilter(std::move(filter)) {}

    const char* getTypeName() const override { return "SkColorFilterImageFilter"; }
    bool affectsTransparentBlack() const override { return this->filter()->affectsTransparentBlack(); }
    sk_sp<SkColorFilter> asAColorFilter() const override {
        bool plain = !this->getInput(0) && !this->cropRectIsSet() && !this->affectsTransparentBlack();
        return plain ? fFilter : nullptr;
    }

protected:
    FilterImage onFilterImage(const FilterContext& ctx) const override {
        FilterImage input = this->filterInput(0, ctx);
        SkIRect bounds = this->affectsTransparentBlack() ? ctx.desired : input.bounds();
        if (!bounds.intersect(ctx.desired)) {
            return {};
        }
        FilterImage output = FilterImage::Make(bounds);
        if (!output.isEmpty()) {
            skc::fillFilterImage(output, [&](int x, int y, int count, skc::ColorSpan& span, skc::ColorSpan&) {
                skc::loadFilterSpan(input, x, y, count, span);
                this->filter()->filterSpan(span, count);
            });
        }
        return output;
    }

private:
    const SkColorFilterBase* filter() const { return asColorFilterBase(fFilter.get()); }

    sk_sp<SkColorFilter> fFilter;
};

} // namespace

sk_sp<SkImageFilter> SkImageFilters::ColorFilter(sk_sp<SkColorFilter> cf, sk_sp<SkImageFilter> input,
                                                 const CropRect& cropRect) {
    if (!cf) {
        return input;
    }
    return sk_make_sp<ColorFilterImageFilter>(std::move(cf), std::move(input), cropRect);
}

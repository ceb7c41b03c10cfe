#include "include/effects/SkImageFilters.h"

#include "src/filters/SkImageFilterBase.h"

using skc::FilterContext;
using skc::FilterImage;

namespace {

// outer filters what inner made from the source.
class ComposeImageFilter final : public SkImageFilterBase {
public:
    ComposeImageFilter(sk_sp<SkImageFilter> outer, sk_sp<SkImageFilter> inner)
        : SkImageFilterBase({}, nullptr), fOuter(std::move(outer)), fInner(std::move(inner)) {}

    const char* getTypeName() const override { return "SkComposeImageFilter"; }
    bool affectsTransparentBlack() const override {
        return asImageFilterBase(fOuter.get())->affectsTransparentBlack();
    }

    SkIRect onFilterBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction,
                           const SkIRect* inputRect) const override {
        const SkImageFilterBase* outer = asImageFilterBase(fOuter.get());
        const SkImageFilterBase* inner = asImageFilterBase(fInner.get());
        if (direction == kForward_MapDirection) {
            return outer->onFilterBounds(inner->onFilterBounds(src, ctm, direction, nullptr), ctm, direction,
                                         nullptr);
        }
        SkIRect needed = outer->onFilterBounds(src, ctm, direction, nullptr);
        return inner->onFilterBounds(needed, ctm, direction, inputRect);
    }

protected:
    FilterImage onFilterImage(const FilterContext& ctx) const override {
        const SkImageFilterBase* outer = asImageFilterBase(fOuter.get());
        SkIRect needed = outer->onFilterBounds(ctx.desired, ctx.ctm, kReverse_MapDirection, nullptr);
        FilterContext innerContext = ctx.withDesired(needed);
        FilterContext outerContext = ctx;
        outerContext.source = asImageFilterBase(fInner.get())->filterImage(innerContext);
        return outer->filterImage(outerContext);
    }

private:
    sk_sp<SkImageFilter> fOuter;
    sk_sp<SkImageFilter> fInner;
};

} // namespace

sk_sp<SkImageFilter> SkImageFilters::Compose(sk_sp<SkImageFilter> outer, sk_sp<SkImageFilter> inner) {
    if (!outer) {
        return inner;
    }
    if (!inner) {
        return outer;
    }
    return sk_make_sp<ComposeImageFilter>(std::move(outer), std::move(inner));
}

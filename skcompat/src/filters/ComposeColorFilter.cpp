#include "src/filters/SkColorFilterBase.h"

namespace {

class ComposeColorFilter final : public SkColorFilterBase {
public:
    ComposeColorFilter(sk_sp<SkColorFilter> outer, sk_sp<SkColorFilter> inner)
        : fOuter(std::move(outer)), fInner(std::move(inner)) {}

    void filterSpan(skc::ColorSpan& span, int count) const override {
        asColorFilterBase(fInner.get())->filterSpan(span, count);
        asColorFilterBase(fOuter.get())->filterSpan(span, count);
    }
    bool keepsOpaque() const override {
        return asColorFilterBase(fInner.get())->keepsOpaque() &&
               asColorFilterBase(fOuter.get())->keepsOpaque();
    }
    const char* getTypeName() const override { return "SkComposeColorFilter"; }

private:
    sk_sp<SkColorFilter> fOuter;
    sk_sp<SkColorFilter> fInner;
};

} // namespace

sk_sp<SkColorFilter> SkColorFilters::Compose(sk_sp<SkColorFilter> outer, sk_sp<SkColorFilter> inner) {
    if (!outer) {
        return inner;
    }
    if (!inner) {
        return outer;
    }
    return sk_make_sp<ComposeColorFilter>(std::move(outer), std::move(inner));
}

sk_sp<SkColorFilter> SkColorFilter::makeComposed(sk_sp<SkColorFilter> inner) const {
    return SkColorFilters::Compose(sk_ref_sp(this), std::move(inner));
}

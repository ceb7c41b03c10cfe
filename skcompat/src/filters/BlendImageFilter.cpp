#include "include/effects/SkImageFilters.h"

#include "src/filters/FilterSpans.h"
#include "src/filters/SkImageFilterBase.h"
#include "src/pipeline/Blend.h"

#include <vector>

using skc::FilterContext;
using skc::FilterImage;

namespace {

// Blend: mode(foreground, background). Merge: the inputs drawn source-over in order. Both reach over
// the union of their inputs.
class BlendImageFilter final : public SkImageFilterBase {
public:
    BlendImageFilter(SkBlendMode mode, std::vector<sk_sp<SkImageFilter>> inputs, const SkRect* cropRect,
                     const char* name)
        : SkImageFilterBase(std::move(inputs), cropRect), fMode(mode), fName(name) {}

    const char* getTypeName() const override { return fName; }

protected:
    FilterImage onFilterImage(const FilterContext& ctx) const override {
        if (this->countInputs() == 0) {
            return {};
        }
        std::vector<FilterImage> inputs;
        SkIRect bounds = SkIRect::MakeEmpty();
        for (int i = 0; i < this->countInputs(); ++i) {
            inputs.push_back(this->filterInput(i, ctx));
            bounds.join(inputs.back().bounds());
        }
        if (!bounds.intersect(ctx.desired)) {
            return {};
        }
        FilterImage output = FilterImage::Make(bounds);
        if (output.isEmpty()) {
            return {};
        }
        skc::fillFilterImage(output,
                             [&](int x, int y, int count, skc::ColorSpan& span, skc::ColorSpan& layer) {
                                 skc::loadFilterSpan(inputs[0], x, y, count, span);
                                 for (size_t i = 1; i < inputs.size(); ++i) {
                                     if (i > 1) {
                                         // Each input is drawn onto 8-bit pixels in turn.
                                         skc::quantizeSpan(span, count);
                                     }
                                     skc::loadFilterSpan(inputs[i], x, y, count, layer);
                                     skc::blendSpan(fMode, layer, span, count);
                                 }
                             });
        return output;
    }

private:
    SkBlendMode fMode;
    const char* fName;
};

} // namespace

sk_sp<SkImageFilter> SkImageFilters::Blend(SkBlendMode mode, sk_sp<SkImageFilter> background,
                                           sk_sp<SkImageFilter> foreground, const CropRect& cropRect) {
    // Scene data may carry any number as a mode.
    if (static_cast<unsigned>(mode) >= kSkBlendModeCount) {
        return nullptr;
    }
    return sk_make_sp<BlendImageFilter>(mode, std::vector{std::move(background), std::move(foreground)},
                                        cropRect, "SkBlendImageFilter");
}

sk_sp<SkImageFilter> SkImageFilters::Merge(sk_sp<SkImageFilter>* const filters, int count,
                                           const CropRect& cropRect) {
    std::vector<sk_sp<SkImageFilter>> inputs;
    for (int i = 0; filters && i < count; ++i) {
        inputs.push_back(filters[i]);
    }
    return sk_make_sp<BlendImageFilter>(SkBlendMode::kSrcOver, std::move(inputs), cropRect,
                                        "SkMergeImageFilter");
}

#include "include/effects/SkImageFilters.h"

#include "src/filters/FilterTranslate.h"
#include "src/filters/SkImageFilterBase.h"

#include <cmath>

using skc::FilterContext;
using skc::FilterImage;

namespace {

// Moves its input by the mapped offset.
class OffsetImageFilter final : public SkImageFilterBase {
public:
    OffsetImageFilter(SkVector offset, sk_sp<SkImageFilter> input, const SkRect* cropRect)
        : SkImageFilterBase({std::move(input)}, cropRect), fOffset(offset) {}

    const char* getTypeName() const override { return "SkOffsetImageFilter"; }

protected:
    SkIRect onFilterNodeBounds(const SkIRect& src, const SkMatrix& ctm,
                               MapDirection direction) const override {
        SkVector offset = skc::mapVector(ctm, fOffset);
        return skc::translatedBounds(src, direction == kForward_MapDirection ? offset : -offset);
    }

    FilterImage onFilterImage(const FilterContext& ctx) const override {
        return skc::translateImage(this->filterInput(0, ctx), skc::mapVector(ctx.ctm, fOffset), ctx.desired);
    }

private:
    SkVector fOffset;
};

} // namespace

sk_sp<SkImageFilter> SkImageFilters::Offset(SkScalar dx, SkScalar dy, sk_sp<SkImageFilter> input,
                                            const CropRect& cropRect) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        return nullptr;
    }
    return sk_make_sp<OffsetImageFilter>(SkVector{dx, dy}, std::move(input), cropRect);
}

#include "include/effects/SkImageFilters.h"

#include "src/filters/SkImageFilterBase.h"

#include <cmath>

using skc::FilterContext;
using skc::FilterImage;

namespace {

// Moves its input by whole device pixels: the mapped offset rounded.
class OffsetImageFilter final : public SkImageFilterBase {
public:
    OffsetImageFilter(SkVector offset, sk_sp<SkImageFilter> input, const SkRect* cropRect)
        : SkImageFilterBase({std::move(input)}, cropRect), fOffset(offset) {}

    const char* getTypeName() const override { return "SkOffsetImageFilter"; }

protected:
    SkIRect onFilterNodeBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction) const override {
        SkIPoint offset = this->deviceOffset(ctm);
        return direction == kForward_MapDirection ? src.makeOffset(offset) : src.makeOffset(-offset);
    }

    FilterImage onFilterImage(const FilterContext& ctx) const override {
        FilterImage image = this->filterInput(0, ctx);
        image.origin += this->deviceOffset(ctx.ctm);
        return image;
    }

private:
    SkIPoint deviceOffset(const SkMatrix& ctm) const {
        SkVector offset = skc::mapVector(ctm, fOffset);
        return skc::roundOffset(offset);
    }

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

#include "src/filters/SkImageFilterBase.h"

#include "include/core/SkMatrix.h"
#include "src/filters/BlurAxis.h"

#include <algorithm>
#include <cmath>

using skc::FilterContext;
using skc::FilterImage;

SkVector skc::mapVector(const SkMatrix& ctm, SkVector v) {
    return ctm.mapVector(v.fX, v.fY);
}

SkVector skc::deviceSigma(const SkMatrix& ctm, SkVector sigma) {
    SkVector mapped = mapVector(ctm, sigma);
    const auto clean = [](float s) {
        // Sigmas beyond the largest blur (infinite ones too) blur as much as it does.
        return std::isnan(s) ? 0.0f : std::min(std::abs(s), BlurAxis::kMaxImageSigma);
    };
    return {clean(mapped.fX), clean(mapped.fY)};
}

SkImageFilterBase::SkImageFilterBase(std::vector<sk_sp<SkImageFilter>> inputs, const SkRect* cropRect)
    : fInputs(std::move(inputs)) {
    if (cropRect) {
        fCropRect = *cropRect;
    }
}

SkIRect SkImageFilterBase::cropBounds(const SkMatrix& ctm) const {
    if (!fCropRect) {
        return skc::largeIRect();
    }
    SkRect mapped = ctm.mapRect(*fCropRect);
    if (!mapped.isFinite()) {
        return skc::largeIRect();
    }
    return mapped.roundOut();
}

FilterImage SkImageFilterBase::filterImage(const FilterContext& ctx) const {
    SkIRect desired = ctx.desired;
    if (!desired.intersect(this->cropBounds(ctx.ctm))) {
        return {};
    }
    return this->onFilterImage(ctx.withDesired(desired)).cropped(desired);
}

FilterImage SkImageFilterBase::filterInput(int i, const FilterContext& ctx) const {
    SkIRect needed = this->onFilterNodeBounds(ctx.desired, ctx.ctm, kReverse_MapDirection);
    const SkImageFilter* input = fInputs[i].get();
    if (!input) {
        return ctx.source.cropped(needed);
    }
    return asImageFilterBase(input)->filterImage(ctx.withDesired(needed));
}

SkIRect SkImageFilterBase::onFilterBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction,
                                          const SkIRect* inputRect) const {
    if (direction == kReverse_MapDirection) {
        SkIRect wanted = src;
        if (!wanted.intersect(this->cropBounds(ctm))) {
            return SkIRect::MakeEmpty();
        }
        SkIRect needed = this->onFilterNodeBounds(wanted, ctm, direction);
        if (fInputs.empty()) {
            return needed;
        }
        SkIRect total = SkIRect::MakeEmpty();
        for (const sk_sp<SkImageFilter>& input : fInputs) {
            SkIRect bounds = needed;
            if (input) {
                bounds = asImageFilterBase(input.get())->onFilterBounds(needed, ctm, direction, inputRect);
            } else if (inputRect && !bounds.intersect(*inputRect)) {
                bounds.setEmpty();
            }
            total.join(bounds);
        }
        return total;
    }
    SkIRect inputs = src;
    if (!fInputs.empty()) {
        inputs.setEmpty();
        for (const sk_sp<SkImageFilter>& input : fInputs) {
            inputs.join(input ? asImageFilterBase(input.get())->onFilterBounds(src, ctm, direction, nullptr)
                              : src);
        }
    }
    SkIRect output = this->affectsTransparentBlack() ? skc::largeIRect()
                                                     : this->onFilterNodeBounds(inputs, ctm, direction);
    if (!output.intersect(this->cropBounds(ctm))) {
        return SkIRect::MakeEmpty();
    }
    return output;
}

SkIRect SkImageFilter::filterBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction,
                                    const SkIRect* inputRect) const {
    return asImageFilterBase(this)->onFilterBounds(src, ctm, direction,
                                                   direction == kReverse_MapDirection ? inputRect : nullptr);
}

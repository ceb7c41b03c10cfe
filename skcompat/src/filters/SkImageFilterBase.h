#pragma once

#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkRefCnt.h"
#include "src/filters/FilterImage.h"

#include <optional>
#include <vector>

// Every concrete image filter derives from this. A filter has inputs (null ones read the source) and an
// optional crop rectangle in local coordinates that limits its output.
class SkImageFilterBase : public SkImageFilter {
public:
    // The filter's output for ctx, limited to ctx.desired and the crop rectangle.
    skc::FilterImage filterImage(const skc::FilterContext& ctx) const;

    // filterBounds of the whole graph below this filter.
    virtual SkIRect onFilterBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction,
                                   const SkIRect* inputRect) const;
    // Whether the output has colour where the input is transparent (it then reaches everywhere).
    virtual bool affectsTransparentBlack() const { return false; }
    // The colour filter, when this filter does nothing but apply one to the source everywhere the
    // source has colour: a draw can then take it as its paint's colour filter instead of a layer.
    virtual sk_sp<SkColorFilter> asAColorFilter() const { return nullptr; }

protected:
    SkImageFilterBase(std::vector<sk_sp<SkImageFilter>> inputs, const SkRect* cropRect);

    // The output of this filter alone, within ctx.desired (already cropped).
    virtual skc::FilterImage onFilterImage(const skc::FilterContext& ctx) const = 0;
    // This filter's own bounds mapping: output bounds from input bounds (forward) or the input bounds
    // needed for output bounds (reverse).
    virtual SkIRect onFilterNodeBounds(const SkIRect& src, const SkMatrix& ctm,
                                       MapDirection direction) const {
        return src;
    }

    int countInputs() const { return static_cast<int>(fInputs.size()); }
    const SkImageFilter* getInput(int i) const { return fInputs[i].get(); }
    bool cropRectIsSet() const { return fCropRect.has_value(); }
    // The output of input i (the source when it is null) needed to produce this filter's output over
    // ctx.desired.
    skc::FilterImage filterInput(int i, const skc::FilterContext& ctx) const;

private:
    // The crop rectangle in device pixels; the whole plane without one.
    SkIRect cropBounds(const SkMatrix& ctm) const;

    std::vector<sk_sp<SkImageFilter>> fInputs;
    std::optional<SkRect> fCropRect;
};

inline const SkImageFilterBase* asImageFilterBase(const SkImageFilter* filter) {
    return static_cast<const SkImageFilterBase*>(filter);
}

namespace skc {

// Bounds large enough to stand for the whole plane, with room to offset and outset them.
inline SkIRect largeIRect() {
    constexpr int32_t kLarge = INT32_MAX >> 2;
    return SkIRect::MakeLTRB(-kLarge, -kLarge, kLarge, kLarge);
}

// An offset in device units: the vector mapped by ctm (without translation).
SkVector mapVector(const SkMatrix& ctm, SkVector v);
// Blur sigmas in device units: mapped as a vector, made positive and capped at the largest blur.
SkVector deviceSigma(const SkMatrix& ctm, SkVector sigma);

} // namespace skc

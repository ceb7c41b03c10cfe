#pragma once

#include "include/core/SkFlattenable.h"
#include "include/core/SkRefCnt.h"

// Maps each colour to another, independently of its position.
class SK_API SkColorFilter : public SkFlattenable {
public:
    static SkFlattenable::Type GetFlattenableType() { return kSkColorFilter_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkColorFilter_Type; }

    // This filter applied to the output of inner; this filter itself when inner is null.
    sk_sp<SkColorFilter> makeComposed(sk_sp<SkColorFilter> inner) const;

protected:
    SkColorFilter() = default;
};

namespace SkColorFilters {
// outer applied to the output of inner; the other one when either is null.
SK_API sk_sp<SkColorFilter> Compose(sk_sp<SkColorFilter> outer, sk_sp<SkColorFilter> inner);
// A 4x5 row-major matrix on unpremultiplied red, green, blue and alpha, whose fifth column adds a
// constant in 0..1; results are clamped to 0..1. Null without a matrix or with a non-finite entry.
SK_API sk_sp<SkColorFilter> Matrix(const float rowMajor[20]);
// The same on hue, saturation, lightness and alpha (each 0..1), converted back to red, green, blue.
SK_API sk_sp<SkColorFilter> HSLAMatrix(const float rowMajor[20]);
// The sRGB transfer function and its inverse, on unpremultiplied colour.
SK_API sk_sp<SkColorFilter> LinearToSRGBGamma();
SK_API sk_sp<SkColorFilter> SRGBToLinearGamma();
} // namespace SkColorFilters

#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTileMode.h"

#include <cstddef>

class SkColorFilter;

// Factories of the image filters. A null input filter stands for the source: the layer or draw the
// filter is applied to.
class SK_API SkImageFilters {
public:
    // An optional rectangle, in local coordinates, that limits a filter's output.
    struct CropRect {
        static constexpr SkRect kNoCropRect = {-SK_ScalarInfinity, -SK_ScalarInfinity, SK_ScalarInfinity,
                                               SK_ScalarInfinity};

        CropRect() : fCropRect(kNoCropRect) {}
        CropRect(std::nullptr_t) : fCropRect(kNoCropRect) {}
        CropRect(const SkIRect& crop) : fCropRect(SkRect::Make(crop)) {}
        CropRect(const SkRect& crop) : fCropRect(crop) {}
        CropRect(const SkRect* optionalCrop) : fCropRect(optionalCrop ? *optionalCrop : kNoCropRect) {}

        // Null when no rectangle is set.
        operator const SkRect*() const { return fCropRect == kNoCropRect ? nullptr : &fCropRect; }

        SkRect fCropRect;
    };

    // mode(foreground, background); null for a mode outside SkBlendMode.
    static sk_sp<SkImageFilter> Blend(SkBlendMode mode, sk_sp<SkImageFilter> background,
                                      sk_sp<SkImageFilter> foreground = nullptr,
                                      const CropRect& cropRect = {});
    // Gaussian blur, sigmas in local units; tileMode says what lies beyond the input's bounds. Null
    // for a negative or NaN sigma; both sigmas 0 without a crop rectangle give the input itself.
    static sk_sp<SkImageFilter> Blur(SkScalar sigmaX, SkScalar sigmaY, SkTileMode tileMode,
                                     sk_sp<SkImageFilter> input, const CropRect& cropRect = {});
    static sk_sp<SkImageFilter> Blur(SkScalar sigmaX, SkScalar sigmaY, sk_sp<SkImageFilter> input,
                                     const CropRect& cropRect = {}) {
        return Blur(sigmaX, sigmaY, SkTileMode::kDecal, std::move(input), cropRect);
    }
    // The input's colours through the colour filter; null without a colour filter.
    static sk_sp<SkImageFilter> ColorFilter(sk_sp<SkColorFilter> cf, sk_sp<SkImageFilter> input,
                                            const CropRect& cropRect = {});
    // outer applied to the output of inner; the other one when either is null.
    static sk_sp<SkImageFilter> Compose(sk_sp<SkImageFilter> outer, sk_sp<SkImageFilter> inner);
    // The input's blurred silhouette in color, moved by (dx, dy); null for a negative or NaN sigma.
    static sk_sp<SkImageFilter> DropShadowOnly(SkScalar dx, SkScalar dy, SkScalar sigmaX, SkScalar sigmaY,
                                               SkColor color, sk_sp<SkImageFilter> input,
                                               const CropRect& cropRect = {});
    // The inputs drawn over each other in order (source-over).
    static sk_sp<SkImageFilter> Merge(sk_sp<SkImageFilter>* const filters, int count,
                                      const CropRect& cropRect = {});
    static sk_sp<SkImageFilter> Merge(sk_sp<SkImageFilter> first, sk_sp<SkImageFilter> second,
                                      const CropRect& cropRect = {}) {
        sk_sp<SkImageFilter> array[] = {std::move(first), std::move(second)};
        return Merge(array, 2, cropRect);
    }
    static sk_sp<SkImageFilter> Offset(SkScalar dx, SkScalar dy, sk_sp<SkImageFilter> input,
                                       const CropRect& cropRect = {});
};

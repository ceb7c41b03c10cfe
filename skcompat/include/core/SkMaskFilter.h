#pragma once

#include "include/core/SkBlurTypes.h"
#include "include/core/SkFlattenable.h"
#include "include/core/SkScalar.h"

// Alters the coverage mask of a draw before it is coloured (blur).
class SK_API SkMaskFilter : public SkFlattenable {
public:
    // A Gaussian blur of the coverage; sigma in local units scaled by the canvas matrix when respectCTM,
    // else in device pixels. Null for a sigma that is not above 0 or a style that is not a blur style.
    static sk_sp<SkMaskFilter> MakeBlur(SkBlurStyle style, SkScalar sigma, bool respectCTM = true);

    static SkFlattenable::Type GetFlattenableType() { return kSkMaskFilter_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkMaskFilter_Type; }

protected:
    SkMaskFilter() = default;
};

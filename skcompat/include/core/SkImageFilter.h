#pragma once

#include "include/core/SkFlattenable.h"
#include "include/core/SkRect.h"

class SkMatrix;

// Operates on a whole rendered layer (blur, shadow, offset...).
class SK_API SkImageFilter : public SkFlattenable {
public:
    enum MapDirection {
        kForward_MapDirection,
        kReverse_MapDirection,
    };

    // Forward: the device bounds the output may cover when the content covers src. Reverse: the
    // device bounds of content needed to produce output over src (inputRect, when given, the content
    // there is). ctm is the matrix the filter's parameters are mapped by.
    SkIRect filterBounds(const SkIRect& src, const SkMatrix& ctm, MapDirection direction,
                         const SkIRect* inputRect = nullptr) const;

    static SkFlattenable::Type GetFlattenableType() { return kSkImageFilter_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkImageFilter_Type; }

protected:
    SkImageFilter() = default;
};

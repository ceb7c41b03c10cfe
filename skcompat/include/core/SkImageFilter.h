#pragma once

#include "include/core/SkFlattenable.h"

// Operates on a whole rendered layer (blur, shadow, offset...).
class SK_API SkImageFilter : public SkFlattenable {
public:
    enum MapDirection {
        kForward_MapDirection,
        kReverse_MapDirection,
    };

    static SkFlattenable::Type GetFlattenableType() { return kSkImageFilter_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkImageFilter_Type; }

protected:
    SkImageFilter() = default;
};

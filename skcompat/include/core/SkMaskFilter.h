#pragma once

#include "include/core/SkFlattenable.h"

// Alters the coverage mask of a draw before it is coloured (blur).
class SK_API SkMaskFilter : public SkFlattenable {
public:
    static SkFlattenable::Type GetFlattenableType() { return kSkMaskFilter_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkMaskFilter_Type; }

protected:
    SkMaskFilter() = default;
};

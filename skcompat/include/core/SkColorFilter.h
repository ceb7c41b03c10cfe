#pragma once

#include "include/core/SkFlattenable.h"

// Maps each colour to another, independently of its position.
class SK_API SkColorFilter : public SkFlattenable {
public:
    static SkFlattenable::Type GetFlattenableType() { return kSkColorFilter_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkColorFilter_Type; }

protected:
    SkColorFilter() = default;
};

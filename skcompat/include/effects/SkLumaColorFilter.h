#pragma once

#include "include/core/SkColorFilter.h"

// Black whose alpha is the luminance of the premultiplied colour (Rec. 709 weights).
class SK_API SkLumaColorFilter {
public:
    static sk_sp<SkColorFilter> Make();
};

#pragma once

#include "include/core/SkRefCnt.h"

// Base of the ref-counted effect objects (shaders, filters, path effects...). Each family
// reports its type so holders can tell them apart without RTTI.
class SK_API SkFlattenable : public SkRefCnt {
public:
    enum Type {
        kSkColorFilter_Type,
        kSkBlender_Type,
        kSkDrawable_Type,
        kSkDrawLooper_Type,
        kSkImageFilter_Type,
        kSkMaskFilter_Type,
        kSkPathEffect_Type,
        kSkShader_Type,
    };

    SkFlattenable() = default;

    // Name of the concrete class, for diagnostics.
    virtual const char* getTypeName() const = 0;

    virtual Type getFlattenableType() const = 0;
};

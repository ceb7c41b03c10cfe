#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkFlattenable.h"

// Combines a source colour with the destination colour; only blend-mode blenders exist for now.
class SK_API SkBlender : public SkFlattenable {
public:
    // The blender for mode; the same object for every call with the same mode.
    static sk_sp<SkBlender> Mode(SkBlendMode mode);

    static SkFlattenable::Type GetFlattenableType() { return kSkBlender_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkBlender_Type; }

protected:
    SkBlender() = default;
};

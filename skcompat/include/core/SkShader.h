#pragma once

#include "include/core/SkFlattenable.h"

// Source of colours for each pixel of a draw; concrete shaders (gradients, images...) derive from it.
class SK_API SkShader : public SkFlattenable {
public:
    static SkFlattenable::Type GetFlattenableType() { return kSkShader_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkShader_Type; }

protected:
    SkShader() = default;
};

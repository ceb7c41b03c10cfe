#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkFlattenable.h"
#include "include/core/SkRefCnt.h"

class SkColorFilter;
class SkColorSpace;
class SkMatrix;

// Source of colours for each pixel of a draw; concrete shaders (gradients, images...) derive from it.
class SK_API SkShader : public SkFlattenable {
public:
    static SkFlattenable::Type GetFlattenableType() { return kSkShader_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkShader_Type; }

    // This shader seen through localMatrix, which applies before any local matrix the shader has.
    sk_sp<SkShader> makeWithLocalMatrix(const SkMatrix& localMatrix) const;
    // This shader's colours passed through filter (this shader itself when filter is null).
    sk_sp<SkShader> makeWithColorFilter(sk_sp<SkColorFilter> filter) const;

protected:
    SkShader() = default;
};

namespace SkShaders {
// Draws nothing.
SK_API sk_sp<SkShader> Empty();
SK_API sk_sp<SkShader> Color(SkColor color);
// The colour's alpha is pinned to [0, 1]; the colour space is not applied.
SK_API sk_sp<SkShader> Color(const SkColor4f& color, sk_sp<SkColorSpace> colorSpace);
// Each pixel is mode(src, dst) of the two shaders' colours; null when either is null or mode is not
// a blend mode.
SK_API sk_sp<SkShader> Blend(SkBlendMode mode, sk_sp<SkShader> dst, sk_sp<SkShader> src);
} // namespace SkShaders

#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "src/shaders/SkShaderBase.h"

#include <optional>

namespace orrery::test {

// The premultiplied colour a shader gives the pixel (x, y) under ctm; nullopt when it draws nothing.
inline std::optional<SkPMColor4f> shadePixel(const sk_sp<SkShader>& shader, int x, int y,
                                             const SkMatrix& ctm = SkMatrix::I(), float paintAlpha = 1) {
    skc::ShaderContextRec rec;
    rec.ctm = ctm;
    rec.paintAlpha = paintAlpha;
    auto context = asShaderBase(shader.get())->makeContext(rec);
    if (!context) {
        return std::nullopt;
    }
    skc::ColorSpan span;
    context->shadeSpan(x, y, 1, span);
    return SkPMColor4f{span.r[0], span.g[0], span.b[0], span.a[0]};
}

} // namespace orrery::test

#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkPoint.h"
#include "src/shaders/SkShaderBase.h"

class SkBlenderBase;
class SkColorFilterBase;
class SkPaint;

namespace skc {

// Where the colours of a draw come from: one premultiplied colour, a shader, or pixels placed in
// device space (layers being composited, images drawn without resampling).
struct DrawSource {
    enum class Kind { kSolid, kShader, kPixels };

    Kind kind = Kind::kSolid;
    SkPMColor4f color = {0, 0, 0, 1};
    const SkShaderBase* shader = nullptr;
    ShaderContextRec shaderRec;
    // Device (x, y) reads pixels (x - pixelsOrigin.x, y - pixelsOrigin.y), scaled by alpha.
    SkPixmap pixels;
    SkIPoint pixelsOrigin = {0, 0};
    float alpha = 1;
    // The paint's blender when it is not a plain blend mode (a runtime blender); null otherwise.
    const SkBlenderBase* blender = nullptr;
    // Applied to shader and pixel colours after alpha; solid colours come filtered already.
    const SkColorFilterBase* colorFilter = nullptr;

    // The paint's shader or colour, with the paint's alpha and colour filter.
    static DrawSource FromPaint(const SkPaint& paint, const SkMatrix& ctm);
    static DrawSource FromPixels(const SkPixmap& pixels, SkIPoint origin, float alpha);

    bool isOpaque() const;
};

} // namespace skc

#include "src/canvas/DrawSource.h"

#include "include/core/SkPaint.h"
#include "src/core/SkBlenderBase.h"
#include "src/filters/SkColorFilterBase.h"

namespace skc {

DrawSource DrawSource::FromPaint(const SkPaint& paint, const SkMatrix& ctm) {
    DrawSource source;
    const SkColorFilterBase* filter = asColorFilterBase(paint.getColorFilter());
    if (paint.getShader()) {
        source.kind = Kind::kShader;
        source.shader = asShaderBase(paint.getShader());
        source.shaderRec.ctm = ctm;
        source.shaderRec.paintAlpha = paint.getAlphaf();
        source.colorFilter = filter;
    } else {
        source.color = paint.getColor4f().premul();
        if (filter) {
            source.color = filter->filterColor(source.color);
        }
    }
    if (paint.getBlender() && !paint.asBlendMode()) {
        source.blender = static_cast<const SkBlenderBase*>(paint.getBlender());
    }
    return source;
}

DrawSource DrawSource::FromPixels(const SkPixmap& pixels, SkIPoint origin, float alpha) {
    DrawSource source;
    source.kind = Kind::kPixels;
    source.pixels = pixels;
    source.pixelsOrigin = origin;
    source.alpha = alpha;
    return source;
}

bool DrawSource::isOpaque() const {
    if (colorFilter && !colorFilter->keepsOpaque()) {
        return false;
    }
    switch (kind) {
    case Kind::kSolid:
        return color.fA == 1;
    case Kind::kShader:
        return shaderRec.paintAlpha == 1 && shader->isOpaque();
    case Kind::kPixels:
        return alpha == 1 && pixels.isOpaque();
    }
    return false;
}

} // namespace skc

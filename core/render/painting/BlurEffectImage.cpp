#include "core/render/painting/BlurEffectImage.h"

#include "core/render/painting/OffscreenLayers.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkImageFilters.h"

namespace orrery {

sk_sp<SkShader> blurEffectImage(const EffectImage& image, num2<double> sigma, int tileMode,
                                sk_sp<SkSurface> surface, double, double) {
    if (!image.shader)
        return nullptr;
    const SkRect rect =
        SkRect::MakeXYWH(static_cast<float>(image.rect.position.x), static_cast<float>(image.rect.position.y),
                         static_cast<float>(image.rect.size.x), static_cast<float>(image.rect.size.y));
    sk_sp<SkSurface> layer = makeOffscreenSurfaceForRect(std::move(surface), rect);
    if (!layer)
        return nullptr;
    SkCanvas* canvas = layer->getCanvas();
    const SkMatrix matrix = canvas->getTotalMatrix();
    // The sigma is in local units; the layer's pixels are as many per unit as its matrix scales.
    const double pixelsPerUnit = matrix.getMaxScale() > 0.0f ? matrix.getMaxScale() : 1.0;
    SkPaint paint;
    paint.setShader(image.shader);
    paint.setImageFilter(SkImageFilters::Blur(static_cast<float>(sigma.x * pixelsPerUnit),
                                              static_cast<float>(sigma.y * pixelsPerUnit),
                                              static_cast<SkTileMode>(tileMode), nullptr));
    canvas->drawRect(rect, paint);
    SkMatrix inverse;
    if (!matrix.invert(&inverse))
        inverse = SkMatrix::I();
    return layer->makeImageSnapshot()->makeShader(SkTileMode::kDecal, SkTileMode::kDecal,
                                                  SkSamplingOptions(SkFilterMode::kLinear), &inverse);
}

} // namespace orrery

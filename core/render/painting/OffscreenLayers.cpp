#include "core/render/painting/OffscreenLayers.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"

#include <cmath>

namespace orrery {

namespace {

bool validSide(double side) {
    return side >= 1.0 && side <= kMaxOffscreenSide;
}

} // namespace

sk_sp<SkSurface> makeOffscreenSurface(SkCanvas* canvas, num2<double> size, double scale) {
    const double width = std::ceil(size.x * scale);
    const double height = std::ceil(size.y * scale);
    if (!canvas || !validSide(width) || !validSide(height))
        return nullptr;
    return canvas->makeSurface(canvas->imageInfo().makeWH(static_cast<int>(width), static_cast<int>(height)));
}

sk_sp<SkSurface> makeOffscreenSurfaceForRect(sk_sp<SkSurface> source, const SkRect& rect) {
    if (!source)
        return nullptr;
    SkCanvas* canvas = source->getCanvas();
    const SkMatrix matrix = canvas->getTotalMatrix();
    const SkRect device = matrix.mapRect(rect);
    const double left = std::floor(device.left());
    const double top = std::floor(device.top());
    sk_sp<SkSurface> layer = makeOffscreenSurface(
        canvas, {std::ceil(device.right()) - left, std::ceil(device.bottom()) - top}, 1.0);
    if (!layer)
        return nullptr;
    SkCanvas* layerCanvas = layer->getCanvas();
    layerCanvas->setMatrix(
        SkMatrix::Concat(SkMatrix::Translate(static_cast<float>(-left), static_cast<float>(-top)), matrix));
    layerCanvas->drawColor(SK_ColorTRANSPARENT, SkBlendMode::kSrc);
    return layer;
}

sk_sp<SkShader> rasterizeShader(sk_sp<SkSurface> source, const SkRect& rect, sk_sp<SkShader> shader,
                                double upscale, double scale) {
    if (!shader)
        return nullptr;
    const double threshold = scale < 2.0 ? 6.0 : 2.0;
    const bool smooth = upscale != std::floor(upscale) && upscale < threshold;
    const SkSamplingOptions sampling = smooth
                                           ? SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kNone)
                                           : SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNone);
    sk_sp<SkSurface> layer = makeOffscreenSurfaceForRect(std::move(source), rect);
    if (!layer)
        return nullptr;
    SkPaint paint;
    paint.setShader(std::move(shader));
    layer->getCanvas()->drawRect(rect, paint);
    sk_sp<SkImage> image = layer->makeImageSnapshot();
    SkMatrix inverse;
    if (!layer->getCanvas()->getTotalMatrix().invert(&inverse))
        inverse = SkMatrix::I();
    return image->makeShader(SkTileMode::kDecal, SkTileMode::kDecal, sampling, &inverse);
}

void roundOutward(orrery::Rect& rect) {
    const double right = std::ceil(rect.position.x + rect.size.x);
    const double bottom = std::ceil(rect.position.y + rect.size.y);
    rect.position = {std::floor(rect.position.x), std::floor(rect.position.y)};
    rect.size = {right - rect.position.x, bottom - rect.position.y};
}

} // namespace orrery

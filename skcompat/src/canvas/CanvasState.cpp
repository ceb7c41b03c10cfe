#include "src/canvas/CanvasState.h"

#include "src/canvas/DrawCoverage.h"
#include "src/core/SkBlenderBase.h"
#include "src/filters/SkColorFilterBase.h"
#include "src/filters/SkImageFilterBase.h"
#include "src/raster/Rasterizer.h"

#include <cstring>

namespace skc {

namespace {

// The layer's content through its image filter, wanted over the clip bounds below it. Filters work
// on N32 pixels, so half-float layers are converted first.
FilterImage filterLayer(const FilterImage& layer, const SkImageFilter& filter, const SkMatrix& ctm,
                        const SkIRect& clipBounds) {
    FilterImage source = layer;
    if (layer.bitmap.colorType() != kN32_SkColorType) {
        source = FilterImage::Make(layer.bounds());
        if (source.isEmpty() || !layer.bitmap.readPixels(source.pixmap())) {
            return {};
        }
    }
    return asImageFilterBase(&filter)->filterImage({ctm, clipBounds, source});
}

} // namespace

CanvasState::CanvasState(const SkBitmap& base) : fBase(base) {
    bool drawable = base.readyToDraw() && base.colorType() != kUnknown_SkColorType;
    fFrames.push_back({DeviceClip(drawable ? base.bounds() : SkIRect::MakeEmpty()), nullptr, nullptr});
}

DrawTarget CanvasState::target() const {
    const CanvasLayer* layer = fFrames.back().layer;
    return layer ? layer->target() : DrawTarget{fBase.pixmap(), {0, 0}};
}

void CanvasState::saveLayer(const SkIRect& deviceBounds, bool halfFloat, LayerPaint paint) {
    this->save();
    CanvasFrame& frame = this->top();
    auto layer = std::make_shared<CanvasLayer>();
    SkImageInfo info =
        SkImageInfo::Make(deviceBounds.width(), deviceBounds.height(),
                          halfFloat ? kRGBA_F16_SkColorType : kN32_SkColorType, kPremul_SkAlphaType);
    if (deviceBounds.isEmpty() || !this->allocateLayer(info, layer->bitmap)) {
        // Nothing can be drawn in an empty layer, and nothing will be composited.
        frame.clip = DeviceClip();
        return;
    }
    layer->origin = {deviceBounds.fLeft, deviceBounds.fTop};
    layer->paint = std::move(paint);
    // The clip's coverage applies once, when the layer is composited; inside, only its bounds limit.
    frame.clip = DeviceClip(deviceBounds);
    frame.layer = layer.get();
    frame.ownLayer = std::move(layer);
}

bool CanvasState::allocateLayer(const SkImageInfo& info, SkBitmap& bitmap) {
    if (fSpareLayer.info() == info) {
        bitmap = std::move(fSpareLayer);
        fSpareLayer.reset();
        std::memset(bitmap.getPixels(), 0, bitmap.computeByteSize());
        return true;
    }
    // Freshly allocated pixels are zero: transparent already.
    return bitmap.tryAllocPixels(info);
}

void CanvasState::restore() {
    if (fFrames.size() <= 1) {
        return;
    }
    std::shared_ptr<CanvasLayer> layer = std::move(fFrames.back().ownLayer);
    fFrames.pop_back();
    if (!layer) {
        return;
    }
    this->composite(*layer);
    if (layer->bitmap.pixelRef() && layer->bitmap.pixelRef()->unique()) {
        fSpareLayer = std::move(layer->bitmap);
    }
}

void CanvasState::composite(const CanvasLayer& layer) {
    const DeviceClip& clip = this->top().clip;
    const LayerPaint& paint = layer.paint;
    FilterImage image{layer.bitmap, layer.origin};
    if (paint.imageFilter) {
        image = filterLayer(image, *paint.imageFilter, paint.ctm, clip.bounds());
    }
    SkIRect imageBounds = image.bounds();
    SkIRect drawBounds;
    if (!drawBounds.intersect(imageBounds, clip.bounds())) {
        return;
    }
    DrawSource source = DrawSource::FromPixels(image.pixmap(), image.origin, paint.alpha);
    source.colorFilter = asColorFilterBase(paint.colorFilter.get());
    source.blender = static_cast<const SkBlenderBase*>(paint.blender.get());
    drawCoverage(source, this->target(), clip, paint.mode, drawBounds,
                 [&](SpanSink& sink) { fillRect(SkRect::Make(imageBounds), clip.bounds(), false, sink); });
}

} // namespace skc

#include "src/canvas/CanvasState.h"

#include "src/canvas/DrawCoverage.h"
#include "src/raster/Rasterizer.h"

namespace skc {

CanvasState::CanvasState(const SkBitmap& base) : fBase(base) {
    bool drawable = base.readyToDraw() && base.colorType() != kUnknown_SkColorType;
    fFrames.push_back({DeviceClip(drawable ? base.bounds() : SkIRect::MakeEmpty()), nullptr, nullptr});
}

DrawTarget CanvasState::target() const {
    const CanvasLayer* layer = fFrames.back().layer;
    return layer ? layer->target() : DrawTarget{fBase.pixmap(), {0, 0}};
}

void CanvasState::saveLayer(const SkIRect& deviceBounds, bool halfFloat, float alpha, SkBlendMode mode) {
    this->save();
    CanvasFrame& frame = this->top();
    auto layer = std::make_shared<CanvasLayer>();
    SkImageInfo info =
        SkImageInfo::Make(deviceBounds.width(), deviceBounds.height(),
                          halfFloat ? kRGBA_F16_SkColorType : kN32_SkColorType, kPremul_SkAlphaType);
    if (deviceBounds.isEmpty() || !layer->bitmap.tryAllocPixels(info)) {
        // Nothing can be drawn in an empty layer, and nothing will be composited.
        frame.clip = DeviceClip();
        return;
    }
    layer->bitmap.eraseColor(SK_ColorTRANSPARENT);
    layer->origin = {deviceBounds.fLeft, deviceBounds.fTop};
    layer->alpha = alpha;
    layer->mode = mode;
    // The clip's coverage applies once, when the layer is composited; inside, only its bounds limit.
    frame.clip = DeviceClip(deviceBounds);
    frame.layer = layer.get();
    frame.ownLayer = std::move(layer);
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
    const DeviceClip& clip = this->top().clip;
    SkIRect layerBounds = layer->target().deviceBounds();
    SkIRect drawBounds;
    if (!drawBounds.intersect(layerBounds, clip.bounds())) {
        return;
    }
    DrawSource source = DrawSource::FromPixels(layer->bitmap.pixmap(), layer->origin, layer->alpha);
    drawCoverage(source, this->target(), clip, layer->mode, drawBounds,
                 [&](SpanSink& sink) { fillRect(SkRect::Make(layerBounds), clip.bounds(), false, sink); });
}

} // namespace skc

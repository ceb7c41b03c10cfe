#pragma once

#include "include/core/SkBitmap.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMatrix.h"
#include "src/canvas/DeviceClip.h"
#include "src/canvas/DrawTarget.h"

#include <memory>
#include <vector>

namespace skc {

// How a layer is composited: its image filter (whose parameters map by ctm, the matrix when the layer
// was made) first, then its colour filter, alpha and blend mode.
struct LayerPaint {
    float alpha = 1;
    SkBlendMode mode = SkBlendMode::kSrcOver;
    // A blender that is no plain blend mode (a runtime blender) replaces mode; null otherwise.
    sk_sp<SkBlender> blender;
    sk_sp<SkColorFilter> colorFilter;
    sk_sp<SkImageFilter> imageFilter;
    SkMatrix ctm;
};

// An offscreen layer made by saveLayer, composited into the layer below when its level is restored.
struct CanvasLayer {
    SkBitmap bitmap;
    SkIPoint origin = {0, 0};
    LayerPaint paint;

    DrawTarget target() const { return {bitmap.pixmap(), origin}; }
};

// One save level: clip and the layer draws go to.
struct CanvasFrame {
    DeviceClip clip;
    // The layer this level made, or null when it was a plain save (or the layer had no area).
    std::shared_ptr<CanvasLayer> ownLayer;
    // Where draws at this level go; null means the base pixels.
    const CanvasLayer* layer = nullptr;
};

// The save levels of a raster device: clips and layers over the base pixels.
class CanvasState {
public:
    explicit CanvasState(const SkBitmap& base);

    const SkBitmap& base() const { return fBase; }
    CanvasFrame& top() { return fFrames.back(); }
    const CanvasFrame& top() const { return fFrames.back(); }
    int saveCount() const { return static_cast<int>(fFrames.size()); }

    // Pixels the current level draws into.
    DrawTarget target() const;

    // The new level draws into the same layer, but only the level that made a layer composites it.
    void save() {
        fFrames.push_back(fFrames.back());
        fFrames.back().ownLayer.reset();
    }
    // A level drawing into a new transparent layer over deviceBounds (inside the clip bounds); the
    // clip's mask is applied when the layer is composited rather than to each draw inside it.
    void saveLayer(const SkIRect& deviceBounds, bool halfFloat, LayerPaint paint);
    // Pops a level (never the first), compositing its layer.
    void restore();

private:
    // Draws the layer into the level below, through its paint.
    void composite(const CanvasLayer& layer);
    // Zeroed pixels for a layer: the spare when it fits info, else newly allocated.
    bool allocateLayer(const SkImageInfo& info, SkBitmap& bitmap);

    SkBitmap fBase;
    std::vector<CanvasFrame> fFrames;
    // The pixels of the last layer composited, kept for the next layer of the same size: frames that
    // make the same layers each time then neither map nor fault in fresh memory for them.
    SkBitmap fSpareLayer;
};

} // namespace skc

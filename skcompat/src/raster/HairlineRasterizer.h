#pragma once

#include "include/core/SkPaint.h"
#include "include/core/SkRect.h"
#include "src/geometry/SkGeometry.h"
#include "src/raster/HairlineStepper.h"
#include "src/raster/SpanEmitter.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <vector>

class SkPath;

namespace skc {

// Zero-width strokes, one pixel wide, as skia draws them: each segment on its own (see stepHairline),
// curves as skia's polylines. Square and round caps lengthen the first and last segments of every
// contour, closed or not, by half a pixel and by π/8.
class HairlineRasterizer {
public:
    void reset(const SkIRect& clip, bool antiAlias);
    void addPath(const SkPath& path, SkPaint::Cap cap);

    // All the coverage at once; where segments overlap it combines as a second draw over the first would.
    void emit(SpanSink& sink);

    // skia composites every segment as it steps it, so pixels where segments overlap take the paint once
    // per segment. Layer n holds each pixel's coverage from the n-th segment to reach it, in the order
    // the segments were added; compositing the layers in turn gives skia's result. splitLayers answers
    // how many layers there are; call it after the last addPath and before emitLayer.
    int splitLayers();
    void emitLayer(int layer, SpanSink& sink);

private:
    void addSegments(const SkPoint* pts, size_t count);
    void addQuad(const SkPoint pts[3]);
    // Orders the pixels by row and column, segments in the order added.
    void sortDots();

    SkIRect fClip = SkIRect::MakeEmpty();
    SpanEmitter fEmitter;
    bool fAntiAlias = true;
    SkAutoConicToQuads fConicQuads;
    std::vector<SkPoint> fPolyline;
    std::vector<HairlineDot> fDots;
    bool fSorted = true;
    // Sorting and layering buffers, kept so they are reused.
    std::vector<HairlineDot> fScratch;
    std::vector<uint32_t> fCounts;
    std::vector<uint32_t> fLayerOfDot;
    // splitLayers' result: the dots layer by layer, each layer in row and column order.
    std::vector<HairlineDot> fLayered;
    std::vector<uint32_t> fLayerStarts;
};

// Draws a device-space hairline as skia composites it: drawLayer is called once per layer (see
// HairlineRasterizer::emitLayer), with a scan that sends that layer's coverage.
void strokeHairlineLayers(const SkPath& devicePath, const SkIRect& clip, bool antiAlias, SkPaint::Cap cap,
                          FunctionRef<void(Scan)> drawLayer);

} // namespace skc

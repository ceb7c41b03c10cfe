#include "src/canvas/DrawCoverage.h"

#include "src/canvas/PaintBlitter.h"
#include "src/canvas/SpanRecorder.h"
#include "src/threads/RowBands.h"

namespace skc {

namespace {

// Plain colours and pixels stored, or blended over, into 8-bit pixels go at the speed of memory: more
// threads would only move the target's cache lines between cores.
bool memoryBound(const DrawSource& source, const DrawTarget& target, SkBlendMode mode) {
    const auto is8888 = [](const SkPixmap& pixmap) {
        return pixmap.colorType() == kRGBA_8888_SkColorType || pixmap.colorType() == kBGRA_8888_SkColorType;
    };
    return source.kind != DrawSource::Kind::kShader && !source.colorFilter && !source.blender &&
           (mode == SkBlendMode::kSrc || mode == SkBlendMode::kSrcOver || mode == SkBlendMode::kClear) &&
           is8888(target.pixmap) && (source.kind == DrawSource::Kind::kSolid || is8888(source.pixels));
}

} // namespace

void drawCoverage(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                  SkBlendMode mode, const SkIRect& drawBounds, Scan scan) {
    if (drawBounds.isEmpty()) {
        return;
    }
    // Shaders cost several times a plain colour per pixel (programs many times); so does blending a
    // plain colour in float lanes.
    constexpr int kFloatBlendCost = 4;
    int costPerPixel =
        source.kind == DrawSource::Kind::kShader ? source.shader->pixelCost() : kFloatBlendCost;
    int64_t boundsWork = static_cast<int64_t>(drawBounds.width()) * drawBounds.height() * costPerPixel;
    if (memoryBound(source, target, mode) || !shouldSplitRows(boundsWork)) {
        PaintBlitter blitter(source, target, clip, mode);
        if (!blitter.drawsNothing()) {
            blitter.prefetchTop(drawBounds);
            scan(blitter);
        }
        return;
    }
    // Thin shapes with large bounds (strokes, outlines) cover few pixels: only the covered pixels
    // decide whether to split.
    SpanRecorder::Scratch scratch;
    SpanRecorder& recorder = scratch.get();
    scan(recorder);
    int64_t work = recorder.pixelCount() * costPerPixel;
    forEachRowBand(drawBounds.fTop, drawBounds.fBottom, work, [&](int top, int bottom) {
        PaintBlitter blitter(source, target, clip, mode);
        if (!blitter.drawsNothing()) {
            recorder.replay(top, bottom, blitter);
        }
    });
}
} // namespace skc

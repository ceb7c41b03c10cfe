#include "canvas/DrawCoverage.h"

#include "canvas/PaintBlitter.h"
#include "canvas/SpanRecorder.h"
#include "threads/RowBands.h"

namespace skc {

void drawCoverage(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                  SkBlendMode mode, const SkIRect& drawBounds, const std::function<void(SpanSink&)>& scan) {
    if (drawBounds.isEmpty()) {
        return;
    }
    // Shaders cost several times a plain colour per pixel.
    int64_t work = static_cast<int64_t>(drawBounds.width()) * drawBounds.height() *
                   (source.kind == DrawSource::Kind::kShader ? 4 : 1);
    if (!shouldSplitRows(work)) {
        PaintBlitter blitter(source, target, clip, mode);
        if (!blitter.drawsNothing()) {
            scan(blitter);
        }
        return;
    }
    SpanRecorder recorder;
    scan(recorder);
    forEachRowBand(drawBounds.fTop, drawBounds.fBottom, work, [&](int top, int bottom) {
        PaintBlitter blitter(source, target, clip, mode);
        recorder.replay(top, bottom, blitter);
    });
}

} // namespace skc

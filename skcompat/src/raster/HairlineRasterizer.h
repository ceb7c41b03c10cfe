#pragma once

#include "include/core/SkPaint.h"
#include "include/core/SkRect.h"
#include "raster/CurveFlattener.h"
#include "raster/SpanEmitter.h"
#include "raster/SpanSink.h"

#include <cstdint>
#include <vector>

class SkPath;

namespace skc {

// Zero-width strokes, one pixel wide. Anti-aliased lines share each step along their major axis between
// the two nearest pixels across it, by distance, and scale their end pixels by how much of them the
// line spans; aliased lines take the pixel under the line at each pixel centre along the major axis.
// Butt caps stop at the end points; square and round caps reach half a pixel beyond them.
// Where lines overlap, coverage combines as a second draw over the first would.
class HairlineRasterizer {
public:
    void reset(const SkIRect& clip, bool antiAlias);
    void addPath(const SkPath& path, SkPaint::Cap cap);
    void emit(SpanSink& sink);

private:
    struct Dot {
        int32_t y;
        int32_t x;
        int32_t alpha;
    };

    void addContour(bool closed, SkPaint::Cap cap);
    void addLine(DevicePoint a, DevicePoint b);
    void addAntiAliasedLine(double x0, double y0, double x1, double y1, bool swapAxes);
    void addAliasedLine(double x0, double y0, double x1, double y1, bool swapAxes);
    void plot(int64_t major, int64_t minor, double alpha, bool swapAxes);

    SkIRect fClip = SkIRect::MakeEmpty();
    SpanEmitter fEmitter;
    bool fAntiAlias = true;
    CurveFlattener fFlattener;
    std::vector<DevicePoint> fContour;
    std::vector<Dot> fDots;
};

} // namespace skc

#include "src/raster/Rasterizer.h"

#include "include/core/SkPath.h"
#include "src/raster/AnalyticFill.h"
#include "src/raster/CellRasterizer.h"
#include "src/raster/Coverage.h"
#include "src/raster/CurveFlattener.h"
#include "src/raster/EdgeStepper.h"
#include "src/raster/HairlineRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skc {

namespace {

// Device coordinates stay well inside fixed point (1/256 pixel in 32 bits) within this range.
constexpr int32_t kMaxDeviceCoordinate = 1 << 22;
// skia anti-aliases fills only where the drawn part of the path lies within this reach of the origin
// (its fixed point at four times the scale) and fills beyond it aliased.
constexpr int32_t kMaxAntiAliasedCoordinate = 8191;

SkIRect usableClip(const SkIRect& clip) {
    SkIRect limited = clip;
    if (!limited.intersect(SkIRect::MakeLTRB(-kMaxDeviceCoordinate, -kMaxDeviceCoordinate,
                                             kMaxDeviceCoordinate, kMaxDeviceCoordinate))) {
        return SkIRect::MakeEmpty();
    }
    return limited;
}

SkRect toRect(const SkIRect& r) {
    return SkRect::MakeLTRB(float(r.fLeft), float(r.fTop), float(r.fRight), float(r.fBottom));
}

// Feeds every contour of the path, closed, to the rasterizer as the polygon skia's fills scan-convert.
void addPathLines(const SkPath& path, const SkIRect& clip, CellRasterizer& rasterizer) {
    thread_local std::vector<DevicePoint> polyline;
    thread_local CurveFlattener flattener;
    thread_local SkAutoConicToQuads conicQuads;
    // Curves too far out for skia's fixed point are flattened in double precision and culled instead.
    flattener.reset(toRect(clip), 2);
    const auto flushContour = [&] {
        for (size_t i = 1; i < polyline.size(); ++i) {
            rasterizer.addLine(polyline[i - 1], polyline[i]);
        }
        polyline.clear();
    };
    const auto addQuad = [&](const SkPoint quad[3]) {
        SkPoint monotonic[5];
        const int chops = SkChopQuadAtYExtrema(quad, monotonic);
        for (int i = 0; i <= chops; ++i) {
            if (!EdgeStepper::stepQuad(monotonic + 2 * i, polyline)) {
                flattener.addQuad(monotonic + 2 * i, polyline);
            }
        }
    };
    SkPath::Iter iter(path, true);
    SkPoint pts[4];
    for (;;) {
        const SkPath::Verb verb = iter.next(pts);
        switch (verb) {
        case SkPath::kMove_Verb:
            flushContour();
            polyline.push_back(EdgeStepper::linePoint(pts[0]));
            break;
        case SkPath::kLine_Verb:
            polyline.push_back(EdgeStepper::linePoint(pts[1]));
            break;
        case SkPath::kQuad_Verb:
            addQuad(pts);
            break;
        case SkPath::kConic_Verb: {
            // skia turns conics into quads within a quarter pixel before scan conversion.
            const SkPoint* quads = conicQuads.computeQuads(pts, iter.conicWeight(), 0.25f);
            for (int i = 0; i < conicQuads.countQuads(); ++i) {
                addQuad(quads + 2 * i);
            }
            break;
        }
        case SkPath::kCubic_Verb: {
            SkPoint monotonic[10];
            const int chops = SkChopCubicAtYExtrema(pts, monotonic);
            for (int i = 0; i <= chops; ++i) {
                if (!EdgeStepper::stepCubic(monotonic + 3 * i, polyline)) {
                    flattener.addCubic(monotonic + 3 * i, polyline);
                }
            }
            break;
        }
        case SkPath::kClose_Verb:
            break;
        case SkPath::kDone_Verb:
            flushContour();
            return;
        }
    }
}

} // namespace

void fillPath(const SkPath& devicePath, const SkIRect& clip, bool antiAlias, SpanSink& sink, bool clipMask) {
    const SkIRect bounds = usableClip(clip);
    if (bounds.isEmpty() || !devicePath.isFinite()) {
        return;
    }
    const SkRect& pathBounds = devicePath.getBounds();
    if (!devicePath.isInverseFillType() &&
        (pathBounds.fLeft >= bounds.fRight || pathBounds.fRight <= bounds.fLeft ||
         pathBounds.fTop >= bounds.fBottom || pathBounds.fBottom <= bounds.fTop)) {
        return;
    }
    if (antiAlias) {
        SkIRect drawn = bounds;
        if (!devicePath.isInverseFillType() && !drawn.intersect(pathBounds.roundOut())) {
            return;
        }
        const SkIRect reach = SkIRect::MakeLTRB(-kMaxAntiAliasedCoordinate, -kMaxAntiAliasedCoordinate,
                                                kMaxAntiAliasedCoordinate, kMaxAntiAliasedCoordinate);
        if (reach.contains(drawn)) {
            analyticFill(devicePath, bounds, sink, clipMask);
            return;
        }
    }
    thread_local CellRasterizer rasterizer;
    rasterizer.reset(bounds);
    addPathLines(devicePath, bounds, rasterizer);
    rasterizer.sweep(devicePath.getFillType(), sink);
}

void fillRect(const SkRect& deviceRect, const SkIRect& clip, bool antiAlias, SpanSink& sink) {
    const SkIRect bounds = usableClip(clip);
    if (bounds.isEmpty() || !deviceRect.isFinite()) {
        return;
    }
    const SkRect r = deviceRect.makeSorted();
    // Each row is at most a partial pixel, a run and a partial pixel: they go to the sink directly.
    const auto run = [&sink](int y, int x, int count, uint8_t alpha) {
        if (count > 0 && alpha != 0) {
            sink.blitRun(y, x, count, alpha);
        }
    };
    if (!antiAlias) {
        // A pixel is in when its centre is, on skia's 1/64 pixel grid.
        const auto edge = [](float v, int32_t lo, int32_t hi) {
            const double snapped = std::floor(double(v) * 64 + 0.5) / 64;
            return static_cast<int32_t>(std::clamp(std::floor(snapped + 0.5), double(lo), double(hi)));
        };
        const int32_t left = edge(r.fLeft, bounds.fLeft, bounds.fRight);
        const int32_t top = edge(r.fTop, bounds.fTop, bounds.fBottom);
        const int32_t right = edge(r.fRight, bounds.fLeft, bounds.fRight);
        const int32_t bottom = edge(r.fBottom, bounds.fTop, bounds.fBottom);
        if (left >= right) {
            return;
        }
        for (int32_t y = top; y < bottom; ++y) {
            run(y, left, right - left, 255);
        }
        return;
    }
    // The same fixed point and rounding as the cell sweep gives for a rectangular path.
    const auto clamped = [](double v, int32_t lo, int32_t hi) {
        return toSubpixels(std::clamp(v, double(lo), double(hi)));
    };
    const int32_t left = clamped(r.fLeft, bounds.fLeft, bounds.fRight);
    const int32_t right = clamped(r.fRight, bounds.fLeft, bounds.fRight);
    const int32_t top = clamped(r.fTop, bounds.fTop, bounds.fBottom);
    const int32_t bottom = clamped(r.fBottom, bounds.fTop, bounds.fBottom);
    if (left >= right || top >= bottom) {
        return;
    }
    const auto alpha = [](int64_t height, int64_t width) { return rectCoverageToAlpha(2 * height * width); };
    const int32_t firstColumn = left >> 8, lastColumn = (right - 1) >> 8;
    // Rows [y, y + count) covered height / 256 of a pixel high.
    const auto rows = [&](int32_t y, int32_t count, int32_t height) {
        if (firstColumn == lastColumn) {
            sink.blitAntiRect(y, firstColumn, 0, count, alpha(height, right - left), 0);
        } else {
            sink.blitAntiRect(y, firstColumn, lastColumn - firstColumn - 1, count,
                              alpha(height, (firstColumn + 1) * kSubpixels - left),
                              alpha(height, right - lastColumn * kSubpixels));
        }
    };
    const auto partialRow = [&](int32_t y) {
        const int32_t height = std::min(bottom, (y + 1) * kSubpixels) - std::max(top, y * kSubpixels);
        if (firstColumn == lastColumn) {
            run(y, firstColumn, 1, alpha(height, right - left));
        } else {
            run(y, firstColumn, 1, alpha(height, (firstColumn + 1) * kSubpixels - left));
            run(y, firstColumn + 1, lastColumn - firstColumn - 1,
                rectCoverageToAlpha(2 * height * kSubpixels));
            run(y, lastColumn, 1, alpha(height, right - lastColumn * kSubpixels));
        }
    };
    // Rows wholly inside the rectangle all look alike; the first and last may be partly covered.
    const int32_t firstRow = top >> 8, lastRow = (bottom - 1) >> 8;
    const int32_t fullTop = (top + kSubpixels - 1) >> 8, fullBottom = bottom >> 8;
    if (fullTop >= fullBottom) {
        for (int32_t y = firstRow; y <= lastRow; ++y) {
            partialRow(y);
        }
        return;
    }
    if (firstRow < fullTop) {
        partialRow(firstRow);
    }
    rows(fullTop, fullBottom - fullTop, kSubpixels);
    if (lastRow >= fullBottom) {
        partialRow(lastRow);
    }
}

void strokeHairline(const SkPath& devicePath, const SkIRect& clip, bool antiAlias, SkPaint::Cap cap,
                    SpanSink& sink) {
    const SkIRect bounds = usableClip(clip);
    if (bounds.isEmpty() || !devicePath.isFinite()) {
        return;
    }
    thread_local HairlineRasterizer rasterizer;
    rasterizer.reset(bounds, antiAlias);
    rasterizer.addPath(devicePath, cap);
    rasterizer.emit(sink);
}

} // namespace skc

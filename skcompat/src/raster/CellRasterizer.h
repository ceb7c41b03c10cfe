#pragma once

#include "include/core/SkPathTypes.h"
#include "include/core/SkRect.h"
#include "src/raster/CurveFlattener.h"
#include "src/raster/SpanEmitter.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <vector>

namespace skc {

// Aliased scan conversion into sparse cells. Each line adds a step of winding at the pixel where each
// row's centre line crosses it, so a pixel is in when its centre is; a left-to-right sweep of a row
// turns the running winding into coverage by the fill rule.
// Lines are clipped in double precision before they reach fixed point: parts above or below the clip
// vanish, parts to the left slide onto the clip's left side (keeping their winding), parts to the
// right onto its right side, which no pixel of the clip sees.
class CellRasterizer {
public:
    void reset(const SkIRect& clip);
    void addLine(DevicePoint a, DevicePoint b);
    void sweep(SkPathFillType fillType, SpanSink& sink);

private:
    struct Cell {
        int32_t x;
        int32_t y;
        int32_t cover;
    };

    void addAliasedLine(double x0, double y0, double x1, double y1);
    void addCell(int32_t x, int32_t y, int32_t cover);
    void sortCells(int32_t firstRow, int32_t lastRow);

    SkIRect fClip = SkIRect::MakeEmpty();
    SpanEmitter fEmitter;
    std::vector<Cell> fCells;
    std::vector<Cell> fSorted;
    std::vector<int32_t> fRowStart;
};

} // namespace skc

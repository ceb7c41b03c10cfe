#pragma once

#include "include/core/SkPathTypes.h"
#include "include/core/SkRect.h"
#include "raster/CurveFlattener.h"
#include "raster/SpanSink.h"

#include <cstdint>
#include <vector>

namespace skc {

// Sparse-cell scan conversion. Each line adds, to every pixel cell it crosses, the height it spans
// there (cover) and twice the area it leaves to its left (area); a left-to-right sweep of a row turns
// the running cover into exact area coverage. Aliased lines instead add a full-height step at the
// pixel where the row's centre line crosses them, so a pixel is in when its centre is.
// Lines are clipped in double precision before they reach fixed point: parts above or below the clip
// vanish, parts to the left slide onto the clip's left side (keeping their winding), parts to the
// right onto its right side, which no pixel of the clip sees.
class CellRasterizer {
public:
    void reset(const SkIRect& clip, bool antiAlias);
    void addLine(DevicePoint a, DevicePoint b);
    void sweep(SkPathFillType fillType, SpanSink& sink);

private:
    struct Cell {
        int32_t x;
        int32_t y;
        int32_t cover;
        int64_t area;
    };

    void addClippedLine(double x0, double y0, double x1, double y1);
    void addAliasedLine(double x0, double y0, double x1, double y1);
    void renderLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void renderRowPiece(int32_t row, int32_t x0, int32_t fy0, int32_t x1, int32_t fy1);
    void addCell(int32_t x, int32_t y, int32_t cover, int64_t area);
    void sortCells(int32_t firstRow, int32_t lastRow);

    SkIRect fClip = SkIRect::MakeEmpty();
    bool fAntiAlias = true;
    std::vector<Cell> fCells;
    std::vector<Cell> fSorted;
    std::vector<int32_t> fRowStart;
};

} // namespace skc

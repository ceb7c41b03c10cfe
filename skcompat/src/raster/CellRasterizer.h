#pragma once

#include "include/core/SkPathTypes.h"
#include "include/core/SkRect.h"
#include "src/raster/CurveFlattener.h"
#include "src/raster/SpanEmitter.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <vector>

namespace skc {

// Sparse-cell scan conversion. Each line adds, to every pixel cell it crosses, the height it spans
// there (cover) and twice the area it leaves to its left (area); a left-to-right sweep of a row turns
// the running cover into exact area coverage. Aliased lines instead add a full-height step at the
// pixel where the row's centre line crosses them, so a pixel is in when its centre is.
// Where contours may cross (anything but a convex path), area accumulation alone would count the
// overlap of two regions twice inside a pixel; lines are then kept as edges, each pixel row is cut into
// bands where no two edges cross, and in each band an edge only contributes where the fill rule changes
// across it, so the coverage stays exact.
// Lines are clipped in double precision before they reach fixed point: parts above or below the clip
// vanish, parts to the left slide onto the clip's left side (keeping their winding), parts to the
// right onto its right side, which no pixel of the clip sees.
class CellRasterizer {
public:
    // crossingEdges: the lines may cross or overlap (any path that is not convex).
    void reset(const SkIRect& clip, bool antiAlias, bool crossingEdges);
    void addLine(DevicePoint a, DevicePoint b);
    void sweep(SkPathFillType fillType, SpanSink& sink);

private:
    struct Cell {
        int32_t x;
        int32_t y;
        int32_t cover;
        int64_t area;
    };

    struct Edge {
        int32_t x0, y0, x1, y1; // y0 < y1
        int32_t dir;            // +1 when the line runs down
        int32_t xAt(int32_t y) const {
            return x0 + static_cast<int32_t>(int64_t(x1 - x0) * (y - y0) / (y1 - y0));
        }
    };
    struct Piece {
        int32_t top, bottom; // x where the edge enters and leaves the band
        int32_t dir;
        const Edge* edge;
    };

    void addClippedLine(double x0, double y0, double x1, double y1);
    void renderEdges(bool evenOdd);
    void renderBand(int32_t row, int32_t top, int32_t bottom, bool evenOdd, int depth);
    void addAliasedLine(double x0, double y0, double x1, double y1);
    void renderLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // x in 1/16 subpixel units, y within the row in subpixels.
    void renderRowPiece(int32_t row, int64_t fine0, int32_t fy0, int64_t fine1, int32_t fy1);
    void addCell(int32_t x, int32_t y, int32_t cover, int64_t area);
    void sortCells(int32_t firstRow, int32_t lastRow);

    SkIRect fClip = SkIRect::MakeEmpty();
    SpanEmitter fEmitter;
    bool fAntiAlias = true;
    bool fCrossingEdges = false;
    std::vector<Edge> fEdges;
    std::vector<const Edge*> fActive;
    std::vector<const Edge*> fIdle;
    std::vector<Piece> fPieces;
    std::vector<int32_t> fEvents;
    // The row being rendered from crossing edges, indexed from the clip's left side.
    bool fDenseRow = false;
    std::vector<int32_t> fDenseCover;
    std::vector<int64_t> fDenseArea;
    int32_t fDenseMin = 0, fDenseMax = 0;
    std::vector<Cell> fCells;
    std::vector<Cell> fSorted;
    std::vector<int32_t> fRowStart;
};

} // namespace skc

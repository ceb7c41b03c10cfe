#include "raster/CellRasterizer.h"

#include "raster/Coverage.h"
#include "raster/SpanEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace skc {

namespace {

constexpr int kShift = 8;
constexpr int32_t kOne = kSubpixels;

// skia's aliased scan converter works on 1/64 pixel coordinates.
double snapToSixtyFourths(double v) {
    return std::floor(v * 64 + 0.5) / 64;
}

} // namespace

void CellRasterizer::reset(const SkIRect& clip, bool antiAlias) {
    fClip = clip;
    fAntiAlias = antiAlias;
    fCells.clear();
}

void CellRasterizer::addLine(DevicePoint a, DevicePoint b) {
    if (a.y == b.y) {
        return;
    }
    // Work from top to bottom and restore the direction when the pieces are added.
    const bool down = a.y < b.y;
    double x0 = down ? a.x : b.x, y0 = down ? a.y : b.y;
    double x1 = down ? b.x : a.x, y1 = down ? b.y : a.y;
    const double top = fClip.fTop, bottom = fClip.fBottom;
    if (y1 <= top || y0 >= bottom) {
        return;
    }
    if (y0 < top) {
        x0 += (x1 - x0) * ((top - y0) / (y1 - y0));
        y0 = top;
    }
    if (y1 > bottom) {
        x1 += (x1 - x0) * ((bottom - y1) / (y1 - y0));
        y1 = bottom;
    }
    const double left = fClip.fLeft, right = fClip.fRight;
    const auto add = [&](double xa, double ya, double xb, double yb) {
        xa = std::clamp(xa, left, right);
        xb = std::clamp(xb, left, right);
        if (down) {
            this->addClippedLine(xa, ya, xb, yb);
        } else {
            this->addClippedLine(xb, yb, xa, ya);
        }
    };
    if (std::min(x0, x1) >= right) {
        return;
    }
    // Break where the line crosses the clip's left and right sides, in increasing y.
    double breaks[2];
    int breakCount = 0;
    for (double side : {left, right}) {
        if ((x0 < side && x1 > side) || (x0 > side && x1 < side)) {
            const double y = y0 + (y1 - y0) * ((side - x0) / (x1 - x0));
            breaks[breakCount++] = std::clamp(y, y0, y1);
        }
    }
    if (breakCount == 2 && breaks[0] > breaks[1]) {
        std::swap(breaks[0], breaks[1]);
    }
    double xa = x0, ya = y0;
    for (int i = 0; i < breakCount; ++i) {
        const double yb = breaks[i];
        const double xb = x0 + (x1 - x0) * ((yb - y0) / (y1 - y0));
        add(xa, ya, xb, yb);
        xa = xb;
        ya = yb;
    }
    add(xa, ya, x1, y1);
}

void CellRasterizer::addClippedLine(double x0, double y0, double x1, double y1) {
    if (fAntiAlias) {
        this->renderLine(toSubpixels(x0), toSubpixels(y0), toSubpixels(x1), toSubpixels(y1));
    } else {
        this->addAliasedLine(snapToSixtyFourths(x0), snapToSixtyFourths(y0), snapToSixtyFourths(x1),
                             snapToSixtyFourths(y1));
    }
}

void CellRasterizer::addAliasedLine(double x0, double y0, double x1, double y1) {
    int32_t cover = kOne;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        cover = -kOne;
    }
    // Row r is crossed when its centre line r + 0.5 lies in (y0, y1].
    const int32_t firstRow = static_cast<int32_t>(std::floor(y0 + 0.5));
    const int32_t endRow = static_cast<int32_t>(std::floor(y1 + 0.5));
    const double slope = (x1 - x0) / (y1 - y0);
    for (int32_t row = firstRow; row < endRow; ++row) {
        const double x = x0 + (row + 0.5 - y0) * slope;
        // Pixel x is right of the crossing when its centre x + 0.5 is beyond it.
        const double column = std::clamp(std::floor(x + 0.5), double(fClip.fLeft), double(fClip.fRight));
        this->addCell(static_cast<int32_t>(column), row, cover, 0);
    }
}

void CellRasterizer::renderLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (y0 == y1) {
        return;
    }
    const int32_t dir = y1 > y0 ? 1 : -1;
    int32_t row = y0 >> kShift;
    int32_t ya = y0, xa = x0;
    for (;;) {
        const int32_t yb = dir > 0 ? std::min(y1, (row + 1) * kOne) : std::max(y1, row * kOne);
        const int32_t xb =
            yb == y1 ? x1 : x0 + static_cast<int32_t>(int64_t(x1 - x0) * (yb - y0) / (y1 - y0));
        if (yb != ya) {
            this->renderRowPiece(row, xa, ya - row * kOne, xb, yb - row * kOne);
        }
        if (yb == y1) {
            break;
        }
        ya = yb;
        xa = xb;
        row += dir;
    }
}

void CellRasterizer::renderRowPiece(int32_t row, int32_t x0, int32_t fy0, int32_t x1, int32_t fy1) {
    const int32_t ex0 = x0 >> kShift, ex1 = x1 >> kShift;
    const int32_t fx0 = x0 - ex0 * kOne, fx1 = x1 - ex1 * kOne;
    const int32_t dy = fy1 - fy0;
    if (ex0 == ex1) {
        this->addCell(ex0, row, dy, int64_t(dy) * (fx0 + fx1));
        return;
    }
    const int64_t dx = int64_t(x1) - x0;
    int32_t ya = fy0;
    if (dx > 0) {
        int32_t fxa = fx0;
        for (int32_t ex = ex0; ex < ex1; ++ex) {
            const int32_t yb = fy0 + static_cast<int32_t>(int64_t(dy) * ((ex + 1) * int64_t(kOne) - x0) / dx);
            this->addCell(ex, row, yb - ya, int64_t(yb - ya) * (fxa + kOne));
            ya = yb;
            fxa = 0;
        }
        this->addCell(ex1, row, fy1 - ya, int64_t(fy1 - ya) * fx1);
    } else {
        int32_t fxa = fx0;
        for (int32_t ex = ex0; ex > ex1; --ex) {
            const int32_t yb = fy0 + static_cast<int32_t>(int64_t(dy) * (ex * int64_t(kOne) - x0) / dx);
            this->addCell(ex, row, yb - ya, int64_t(yb - ya) * fxa);
            ya = yb;
            fxa = kOne;
        }
        this->addCell(ex1, row, fy1 - ya, int64_t(fy1 - ya) * (kOne + fx1));
    }
}

void CellRasterizer::addCell(int32_t x, int32_t y, int32_t cover, int64_t area) {
    if (cover == 0 && area == 0) {
        return;
    }
    if (!fCells.empty()) {
        Cell& last = fCells.back();
        if (last.x == x && last.y == y) {
            last.cover += cover;
            last.area += area;
            return;
        }
    }
    fCells.push_back({x, y, cover, area});
}

void CellRasterizer::sortCells(int32_t firstRow, int32_t lastRow) {
    // Counting sort into rows, then each row by x (rows hold few cells for most shapes).
    const size_t rowCount = static_cast<size_t>(lastRow - firstRow + 1);
    fRowStart.assign(rowCount + 1, 0);
    for (const Cell& c : fCells) {
        ++fRowStart[static_cast<size_t>(c.y - firstRow) + 1];
    }
    for (size_t r = 0; r < rowCount; ++r) {
        fRowStart[r + 1] += fRowStart[r];
    }
    fSorted.resize(fCells.size());
    for (const Cell& c : fCells) {
        fSorted[static_cast<size_t>(fRowStart[static_cast<size_t>(c.y - firstRow)]++)] = c;
    }
    // The fill above advanced each start to the next row's start; shift back.
    for (size_t r = rowCount; r > 0; --r) {
        fRowStart[r] = fRowStart[r - 1];
    }
    fRowStart[0] = 0;
    const auto byX = [](const Cell& a, const Cell& b) { return a.x < b.x; };
    for (size_t r = 0; r < rowCount; ++r) {
        const auto first = fSorted.begin() + fRowStart[r];
        const auto last = fSorted.begin() + fRowStart[r + 1];
        if (last - first < 16) {
            for (auto it = first + (first != last ? 1 : 0); it < last; ++it) {
                const Cell cell = *it;
                auto hole = it;
                for (; hole > first && (hole - 1)->x > cell.x; --hole) {
                    *hole = *(hole - 1);
                }
                *hole = cell;
            }
        } else {
            std::sort(first, last, byX);
        }
    }
}

void CellRasterizer::sweep(SkPathFillType fillType, SpanSink& sink) {
    const bool evenOdd = SkPathFillType_IsEvenOdd(fillType);
    const bool inverse = SkPathFillType_IsInverse(fillType);
    if (fClip.isEmpty() || (fCells.empty() && !inverse)) {
        return;
    }
    // Rows [cellTop, cellTop + rowsWithCells) hold cells; an inverse fill also covers every other row.
    int32_t cellTop = 0, rowsWithCells = 0;
    if (!fCells.empty()) {
        const auto [lo, hi] = std::minmax_element(fCells.begin(), fCells.end(),
                                                  [](const Cell& a, const Cell& b) { return a.y < b.y; });
        cellTop = lo->y;
        rowsWithCells = hi->y - lo->y + 1;
        this->sortCells(lo->y, hi->y);
    }
    const int32_t firstRow = inverse ? fClip.fTop : cellTop;
    const int32_t endRow = inverse ? fClip.fBottom : cellTop + rowsWithCells;
    const int32_t right = fClip.fRight;
    SpanEmitter emitter(sink);
    for (int32_t y = firstRow; y < endRow; ++y) {
        emitter.startRow(y);
        int64_t winding = 0;
        int32_t next = fClip.fLeft;
        const int32_t r = y - cellTop;
        if (r >= 0 && r < rowsWithCells) {
            const Cell* cell = fSorted.data() + fRowStart[static_cast<size_t>(r)];
            const Cell* end = fSorted.data() + fRowStart[static_cast<size_t>(r) + 1];
            while (cell < end && cell->x < right) {
                const int32_t x = cell->x;
                emitter.add(next, x - next, coverageToAlpha(winding * 2 * kOne, evenOdd, inverse));
                int64_t area = 0;
                for (; cell < end && cell->x == x; ++cell) {
                    winding += cell->cover;
                    area += cell->area;
                }
                emitter.add(x, 1, coverageToAlpha(winding * 2 * kOne - area, evenOdd, inverse));
                next = x + 1;
            }
        }
        emitter.add(next, right - next, coverageToAlpha(winding * 2 * kOne, evenOdd, inverse));
        emitter.flush();
    }
}

} // namespace skc

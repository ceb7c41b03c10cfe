#include "src/raster/CellRasterizer.h"

#include "src/raster/SpanEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace skc {

void CellRasterizer::reset(const SkIRect& clip) {
    fClip = clip;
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
    if (x0 >= left && x0 <= right && x1 >= left && x1 <= right) {
        if (down) {
            this->addAliasedLine(x0, y0, x1, y1);
        } else {
            this->addAliasedLine(x1, y1, x0, y0);
        }
        return;
    }
    const auto add = [&](double xa, double ya, double xb, double yb) {
        xa = std::clamp(xa, left, right);
        xb = std::clamp(xb, left, right);
        if (down) {
            this->addAliasedLine(xa, ya, xb, yb);
        } else {
            this->addAliasedLine(xb, yb, xa, ya);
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

void CellRasterizer::addAliasedLine(double x0, double y0, double x1, double y1) {
    // skia's stepping: 1/64 pixel end points, a 16.16 slope truncated toward zero, x advanced by the
    // slope from the first row centre; rows and columns are taken by rounding.
    int64_t ax = std::llround(x0 * 64), ay = std::llround(y0 * 64);
    int64_t bx = std::llround(x1 * 64), by = std::llround(y1 * 64);
    int32_t cover = 1;
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
        cover = -1;
    }
    const int64_t firstRow = (ay + 32) >> 6;
    const int64_t endRow = (by + 32) >> 6;
    if (firstRow >= endRow) {
        return;
    }
    const int64_t slope = ((bx - ax) << 16) / (by - ay);
    int64_t x = (ax + ((slope * ((firstRow << 6) + 32 - ay)) >> 16)) << 10;
    for (int64_t row = firstRow; row < endRow; ++row, x += slope) {
        const int64_t column = std::clamp<int64_t>((x + 0x8000) >> 16, fClip.fLeft, fClip.fRight);
        this->addCell(static_cast<int32_t>(column), static_cast<int32_t>(row), cover);
    }
}

void CellRasterizer::addCell(int32_t x, int32_t y, int32_t cover) {
    if (!fCells.empty()) {
        Cell& last = fCells.back();
        if (last.x == x && last.y == y) {
            last.cover += cover;
            return;
        }
    }
    fCells.push_back({x, y, cover});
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
    {
        fSorted.resize(fCells.size());
        for (const Cell& c : fCells) {
            fSorted[static_cast<size_t>(fRowStart[static_cast<size_t>(c.y - firstRow)]++)] = c;
        }
        // The fill above advanced each start to the next row's start; shift back.
        for (size_t r = rowCount; r > 0; --r) {
            fRowStart[r] = fRowStart[r - 1];
        }
        fRowStart[0] = 0;
    }
    // Cells mostly arrive in order or nearly (each band emits its edges left to right), so insertion sort
    // is quick; rows with many cells out of order go to the general sort.
    const auto byX = [](const Cell& a, const Cell& b) { return a.x < b.x; };
    for (size_t r = 0; r < rowCount; ++r) {
        Cell* first = fSorted.data() + fRowStart[r];
        Cell* last = fSorted.data() + fRowStart[r + 1];
        const ptrdiff_t count = last - first;
        ptrdiff_t descents = 0;
        for (Cell* c = first + (count > 0 ? 1 : 0); c < last; ++c) {
            descents += c->x < (c - 1)->x;
        }
        if (descents == 0) {
            continue;
        }
        if (count > 32 && descents > count / 8) {
            std::sort(first, last, byX);
            continue;
        }
        for (Cell* it = first + 1; it < last; ++it) {
            const Cell cell = *it;
            Cell* hole = it;
            for (; hole > first && (hole - 1)->x > cell.x; --hole) {
                *hole = *(hole - 1);
            }
            *hole = cell;
        }
    }
}

void CellRasterizer::sweep(SkPathFillType fillType, SpanSink& sink) {
    const bool evenOdd = SkPathFillType_IsEvenOdd(fillType);
    const bool inverse = SkPathFillType_IsInverse(fillType);
    if (fClip.isEmpty() || (fCells.empty() && !inverse)) {
        return;
    }
    const auto alpha = [&](int64_t winding) {
        const bool in = evenOdd ? (winding & 1) != 0 : winding != 0;
        return static_cast<uint8_t>(in != inverse ? 255 : 0);
    };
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
    SpanEmitter& emitter = fEmitter;
    emitter.begin(sink, fClip.width());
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
                emitter.add(next, x - next, alpha(winding));
                for (; cell < end && cell->x == x; ++cell) {
                    winding += cell->cover;
                }
                next = x;
            }
        }
        emitter.add(next, right - next, alpha(winding));
        emitter.flush();
    }
}

} // namespace skc

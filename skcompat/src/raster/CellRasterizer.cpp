#include "src/raster/CellRasterizer.h"

#include "src/raster/Coverage.h"
#include "src/raster/SpanEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace skc {

namespace {

constexpr int kShift = 8;
constexpr int32_t kOne = kSubpixels;
// Row crossings are found to 1/kFine of a subpixel.
constexpr int kFineShift = 4;
constexpr int64_t kFine = 1 << kFineShift;

} // namespace

void CellRasterizer::reset(const SkIRect& clip, bool antiAlias, bool crossingEdges) {
    fClip = clip;
    fAntiAlias = antiAlias;
    fCrossingEdges = crossingEdges && antiAlias;
    fCells.clear();
    fEdges.clear();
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
            this->addClippedLine(x0, y0, x1, y1);
        } else {
            this->addClippedLine(x1, y1, x0, y0);
        }
        return;
    }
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
    if (fCrossingEdges) {
        const int32_t ax = toSubpixels(x0), ay = toSubpixels(y0), bx = toSubpixels(x1), by = toSubpixels(y1);
        if (ay < by) {
            fEdges.push_back({ax, ay, bx, by, 1});
        } else if (ay > by) {
            fEdges.push_back({bx, by, ax, ay, -1});
        }
    } else if (fAntiAlias) {
        this->renderLine(toSubpixels(x0), toSubpixels(y0), toSubpixels(x1), toSubpixels(y1));
    } else {
        this->addAliasedLine(x0, y0, x1, y1);
    }
}

void CellRasterizer::addAliasedLine(double x0, double y0, double x1, double y1) {
    // skia's stepping: 1/64 pixel end points, a 16.16 slope truncated toward zero, x advanced by the
    // slope from the first row centre; rows and columns are taken by rounding.
    int64_t ax = std::llround(x0 * 64), ay = std::llround(y0 * 64);
    int64_t bx = std::llround(x1 * 64), by = std::llround(y1 * 64);
    int32_t cover = kOne;
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
        cover = -kOne;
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
        this->addCell(static_cast<int32_t>(column), static_cast<int32_t>(row), cover, 0);
    }
}

void CellRasterizer::renderLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (y0 == y1) {
        return;
    }
    const int32_t dir = y1 > y0 ? 1 : -1;
    int32_t row = y0 >> kShift;
    // Where the line crosses row boundaries is found to a sixteenth of a subpixel.
    int32_t ya = y0;
    int64_t fineA = int64_t(x0) * kFine;
    for (;;) {
        const int32_t yb = dir > 0 ? std::min(y1, (row + 1) * kOne) : std::max(y1, row * kOne);
        const int64_t fineB = yb == y1
                                  ? int64_t(x1) * kFine
                                  : int64_t(x0) * kFine + int64_t(x1 - x0) * kFine * (yb - y0) / (y1 - y0);
        if (yb != ya) {
            this->renderRowPiece(row, fineA, ya - row * kOne, fineB, yb - row * kOne);
        }
        if (yb == y1) {
            break;
        }
        ya = yb;
        fineA = fineB;
        row += dir;
    }
}

void CellRasterizer::renderEdges(bool evenOdd) {
    if (fEdges.empty()) {
        return;
    }
    std::sort(fEdges.begin(), fEdges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    // Cells at the clip's right side and beyond change no visible pixel, so the row stops there. Each
    // row leaves the arrays zeroed again, so growing them is all they need.
    if (fDenseCover.size() < static_cast<size_t>(fClip.width())) {
        fDenseCover.resize(static_cast<size_t>(fClip.width()), 0);
        fDenseArea.resize(static_cast<size_t>(fClip.width()), 0);
    }
    fDenseMin = std::numeric_limits<int32_t>::max();
    fDenseMax = std::numeric_limits<int32_t>::min();
    int32_t lowest = fEdges.front().y1;
    for (const Edge& e : fEdges) {
        lowest = std::max(lowest, e.y1);
    }
    fActive.clear();
    size_t next = 0;
    for (int32_t row = fEdges.front().y0 >> kShift; row * kOne < lowest; ++row) {
        const int32_t top = row * kOne, bottom = top + kOne;
        if (fActive.empty() && next < fEdges.size() && fEdges[next].y0 >= bottom) {
            row = (fEdges[next].y0 >> kShift) - 1;
            continue;
        }
        for (; next < fEdges.size() && fEdges[next].y0 < bottom; ++next) {
            fActive.push_back(&fEdges[next]);
        }
        fActive.erase(
            std::remove_if(fActive.begin(), fActive.end(), [&](const Edge* e) { return e->y1 <= top; }),
            fActive.end());
        // Bands start and stop where edges do, so each edge spans a band entirely or not at all.
        fEvents.clear();
        fEvents.push_back(top);
        fEvents.push_back(bottom);
        for (const Edge* e : fActive) {
            if (e->y0 > top) {
                fEvents.push_back(e->y0);
            }
            if (e->y1 < bottom) {
                fEvents.push_back(e->y1);
            }
        }
        std::sort(fEvents.begin(), fEvents.end());
        fEvents.erase(std::unique(fEvents.begin(), fEvents.end()), fEvents.end());
        // The bands of a row overlap in x: gather them in a dense row, then keep its cells in x order.
        fDenseRow = true;
        for (size_t i = 1; i < fEvents.size(); ++i) {
            this->renderBand(row, fEvents[i - 1], fEvents[i], evenOdd, 0);
        }
        fDenseRow = false;
        for (int32_t x = fDenseMin; x <= fDenseMax; ++x) {
            const size_t i = static_cast<size_t>(x - fClip.fLeft);
            this->addCell(x, row, fDenseCover[i], fDenseArea[i]);
            fDenseCover[i] = 0;
            fDenseArea[i] = 0;
        }
        fDenseMin = std::numeric_limits<int32_t>::max();
        fDenseMax = std::numeric_limits<int32_t>::min();
    }
}

void CellRasterizer::renderBand(int32_t row, int32_t top, int32_t bottom, bool evenOdd, int depth) {
    // Halving a band with a crossing in it this many times reaches single subpixel rows.
    constexpr int kMaxSplits = kShift;
    fPieces.clear();
    fIdle.clear();
    for (const Edge* e : fActive) {
        if (e->y0 <= top && e->y1 >= bottom) {
            fPieces.push_back({e->xAt(top), e->xAt(bottom), e->dir, e});
        } else {
            fIdle.push_back(e);
        }
    }
    // The active edges are kept in the last band's order, so this is nearly sorted already.
    const auto before = [](const Piece& a, const Piece& b) {
        return a.top != b.top ? a.top < b.top : a.bottom < b.bottom;
    };
    for (size_t i = 1; i < fPieces.size(); ++i) {
        const Piece piece = fPieces[i];
        size_t hole = i;
        for (; hole > 0 && before(piece, fPieces[hole - 1]); --hole) {
            fPieces[hole] = fPieces[hole - 1];
        }
        fPieces[hole] = piece;
    }
    if (depth == 0) {
        fActive.clear();
        for (const Piece& piece : fPieces) {
            fActive.push_back(piece.edge);
        }
        fActive.insert(fActive.end(), fIdle.begin(), fIdle.end());
    }
    const bool crossing =
        std::adjacent_find(fPieces.begin(), fPieces.end(), [](const Piece& a, const Piece& b) {
            return a.bottom > b.bottom;
        }) != fPieces.end();
    if (crossing && depth < kMaxSplits && bottom - top >= 2) {
        const int32_t middle = top + (bottom - top) / 2;
        this->renderBand(row, top, middle, evenOdd, depth + 1);
        this->renderBand(row, middle, bottom, evenOdd, depth + 1);
        return;
    }
    const int32_t rowTop = row * kOne;
    int32_t winding = 0;
    int32_t filled = 0;
    for (const Piece& p : fPieces) {
        winding += p.dir;
        const int32_t nowFilled = evenOdd ? (winding & 1) : (winding != 0);
        const int32_t change = nowFilled - filled;
        filled = nowFilled;
        if (change > 0) {
            this->renderRowPiece(row, int64_t(p.top) * kFine, top - rowTop, int64_t(p.bottom) * kFine,
                                 bottom - rowTop);
        } else if (change < 0) {
            this->renderRowPiece(row, int64_t(p.bottom) * kFine, bottom - rowTop, int64_t(p.top) * kFine,
                                 top - rowTop);
        }
    }
}

void CellRasterizer::renderRowPiece(int32_t row, int64_t fine0, int32_t fy0, int64_t fine1, int32_t fy1) {
    const int32_t dy = fy1 - fy0;
    int32_t x0 = static_cast<int32_t>(fine0 >> kFineShift), x1 = static_cast<int32_t>(fine1 >> kFineShift);
    if ((dy == kOne || dy == -kOne) && fine0 != fine1) {
        // A slanted edge crossing a whole row: skia measures where it enters and leaves the row to a
        // sixteenth of a pixel, and so does this, to shade such edges as skia does.
        constexpr int64_t kSixteenth = kOne * kFine / 16;
        const auto snap = [](int64_t fine) {
            return static_cast<int32_t>((fine + kSixteenth / 2) / kSixteenth * (kOne / 16));
        };
        x0 = snap(fine0);
        x1 = snap(fine1);
    }
    // Within one pixel (an end on its right side included).
    const int32_t column = std::min(x0, x1) >> kShift;
    if (std::max(x0, x1) <= (column + 1) * kOne) {
        this->addCell(column, row, dy, int64_t(dy) * (x0 + x1 - 2 * column * kOne));
        return;
    }
    const int32_t ex0 = x0 >> kShift, ex1 = x1 >> kShift;
    const int32_t fx0 = x0 - ex0 * kOne, fx1 = x1 - ex1 * kOne;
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
    if (fDenseRow) {
        if (x < fClip.fRight) {
            const size_t i = static_cast<size_t>(x - fClip.fLeft);
            fDenseCover[i] += cover;
            fDenseArea[i] += area;
            fDenseMin = std::min(fDenseMin, x);
            fDenseMax = std::max(fDenseMax, x);
        }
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
    const bool rowsInOrder =
        std::is_sorted(fCells.begin(), fCells.end(), [](const Cell& a, const Cell& b) { return a.y < b.y; });
    if (rowsInOrder) {
        // Rendering edge by edge row by row (crossing edges) already grouped the cells.
        fSorted.swap(fCells);
    } else {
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
    bool evenOdd = SkPathFillType_IsEvenOdd(fillType);
    const bool inverse = SkPathFillType_IsInverse(fillType);
    if (fCrossingEdges) {
        // The bands already applied the fill rule: what is left is plain coverage.
        this->renderEdges(evenOdd);
        evenOdd = false;
    }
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

#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/layouts/GridLayout.h"
#include "core/nodes/layouts/LayoutItemOrder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>

namespace orrery {

namespace {

struct Cursor {
    int64_t column = 0;
    int64_t row = 0;
};

// Which cells are taken, column by column.
class Occupancy {
public:
    Occupancy(int64_t columns, int64_t rows)
        : columns_(columns), rows_(rows), taken_(size_t(columns * rows), false) {}

    bool taken(int64_t column, int64_t row) const { return taken_[size_t(column * rows_ + row)]; }
    void take(int64_t column, int64_t row) { taken_[size_t(column * rows_ + row)] = true; }
    bool full() const { return std::find(taken_.begin(), taken_.end(), false) == taken_.end(); }
    void clear() { std::fill(taken_.begin(), taken_.end(), false); }

private:
    int64_t columns_;
    int64_t rows_;
    std::vector<bool> taken_;
};

int64_t spanOf(const std::vector<int>& spans, size_t k) {
    return k < spans.size() ? std::max(spans[k], 1) : 1;
}

} // namespace

void GridCells::operator()(std::vector<Rect>& rects, RowSettings& settings, const num2<double>& size,
                           Rect&) const {
    const size_t n = rects.size();
    if (n == 0)
        return;
    const int64_t C = columns;
    const int64_t Rw = rows;
    const uint64_t cells = uint64_t(C) * uint64_t(Rw);
    if (cells > std::vector<bool>().max_size()) {
        spdlog::error("Grid layout of {} cells is too large", cells);
        return;
    }
    std::optional<Occupancy> grid;
    try {
        grid.emplace(C, Rw);
    } catch (const std::bad_alloc&) {
        spdlog::error("Grid layout of {} cells is too large", cells);
        return;
    }
    settings.scaleToFit = scaleToFit;
    settings.keepAspectRatio = keepAspectRatio;
    settings.scales.assign(n, 1.0);
    const std::vector<size_t> order = layoutItemOrder(n, shuffle, reverse, seed);
    const double L = paddingLR.x;
    const double R = paddingLR.y;
    const double Tp = paddingTB.x;
    const double Bp = paddingTB.y;
    const double cw = (size.x - L - R) / double(C);
    const double ch = (size.y - Tp - Bp) / double(Rw);
    const double x0 = L - size.x / 2;
    const double y0 = size.y / 2 - ch - Tp;
    const double m = cellMargins;
    const auto place = [&](size_t k, const Cursor& at, int64_t cs, int64_t rs) {
        rects[k] = Rect({x0 + double(at.column) * cw + m, y0 - double(at.row + rs - 1) * ch + m},
                        {double(cs) * cw - 2 * m, double(rs) * ch - 2 * m});
    };
    Cursor cursor;

    if (!settings.cellPositions.empty()) {
        for (size_t k : order) {
            if (k >= settings.useCells.size() || !settings.useCells[k])
                continue;
            settings.scales[k] = scaleMultiplier;
            const int64_t cs = spanOf(settings.columnSpans, k);
            const int64_t rs = spanOf(settings.rowSpans, k);
            // Compared as doubles first: a cell far outside any grid must not become an int.
            const num2<double> cell =
                k < settings.cellPositions.size() ? settings.cellPositions[k] : num2<double>{};
            const double column = std::trunc(cell.x);
            const double row = std::trunc(cell.y);
            if (column >= 0 && column <= double(C) && row >= 0 && row <= double(Rw))
                cursor = {int64_t(column), int64_t(row)};
            else
                cursor = {};
            // The loops follow the cursor, which falls back to the first cell where the block leaves
            // the grid: marking then goes on from there.
            bool ended = false;
            for (int64_t i = cursor.column; !ended && i < cursor.column + cs; ++i) {
                for (int64_t j = cursor.row; j < cursor.row + rs; ++j) {
                    if (i >= C) {
                        cursor = {};
                        ended = true;
                        break;
                    }
                    if (j >= Rw) {
                        cursor = {};
                        break;
                    }
                    grid->take(i, j);
                }
            }
            place(k, cursor, cs, rs);
        }
    }

    cursor = {};
    for (size_t k : order) {
        if (k < settings.useCells.size() && settings.useCells[k])
            continue;
        settings.scales[k] = scaleMultiplier;
        const int64_t cs = spanOf(settings.columnSpans, k);
        const int64_t rs = spanOf(settings.rowSpans, k);
        const int64_t ecs = std::min(cs, C);
        const int64_t ers = std::min(rs, Rw);
        if (grid->full())
            grid->clear();
        for (uint64_t tries = 0;; ++tries) {
            if (tries >= cells) {
                rects[k] = Rect();
                return;
            }
            bool fits = direction == 0 ? cursor.column + ecs <= C : cursor.row + ers <= Rw;
            for (int64_t i = cursor.column; fits && i < cursor.column + ecs; ++i) {
                for (int64_t j = cursor.row; j < cursor.row + ers; ++j) {
                    if (i >= C || j >= Rw) {
                        rects[k] = Rect();
                        return;
                    }
                    if (grid->taken(i, j)) {
                        fits = false;
                        break;
                    }
                }
            }
            if (fits)
                break;
            if (direction == 0) {
                if (++cursor.column >= C) {
                    cursor.column = 0;
                    if (++cursor.row >= Rw)
                        cursor.row = 0;
                }
            } else if (++cursor.row >= Rw) {
                cursor.row = 0;
                if (++cursor.column >= C)
                    cursor.column = 0;
            }
        }
        for (int64_t i = cursor.column; i < cursor.column + ecs; ++i)
            for (int64_t j = cursor.row; j < cursor.row + ers; ++j)
                grid->take(i, j);
        place(k, cursor, cs, rs);
    }
}

} // namespace orrery

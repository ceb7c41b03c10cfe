#pragma once

#include "core/geometry/Rect.h"
#include "core/values/Num.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace orrery {

// Per-item settings that a layout's consumer fills, one entry per item in every list, and the fit
// settings a layout writes back.
struct RowSettings {
    explicit RowSettings(std::size_t count);

    // 0 puts an item on the bottom edge of a row, 1 on the top edge.
    std::vector<double> verticalAlignments;
    // 0 puts an item on the left edge of a column, 1 on the right edge.
    std::vector<double> horizontalAlignments;
    std::vector<int> columnSpans;
    std::vector<int> rowSpans;
    // The item goes to the grid cell of cellPositions (column, row), truncated toward zero.
    std::vector<bool> useCells;
    std::vector<num2<double>> cellPositions;
    bool scaleToFit = false;
    // Per item, with scaleToFit: an extra factor on the fit scale.
    std::vector<double> scales;
    bool keepAspectRatio = true;
};

// The layout a layout node outputs: it rewrites the items' rectangles in place for an area of the given
// size centred on the consumer's origin, and may grow bounds (zero on entry) to the laid-out extent. It
// carries a copy of the node's values, so every consumer's call works on its own copy.
struct LayoutFunctor {
    std::function<void(std::vector<Rect>& rects, RowSettings& settings, const num2<double>& size,
                       Rect& bounds)>
        layout;

    // Callables cannot be compared, so layouts never compare equal.
    bool operator==(const LayoutFunctor&) const { return false; }
};

} // namespace orrery

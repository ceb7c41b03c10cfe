#pragma once

#include "core/geometry/Rect.h"
#include "core/values/Num.h"

#include <vector>

namespace orrery {

struct RowSettings;

// The values of a row or column layout node, and the layout they give. Rectangles come back holding
// the move from each item's incoming position to its place, with its size.
struct RowLayout {
    void operator()(std::vector<Rect>& rects, RowSettings& settings, const num2<double>& size,
                    Rect& bounds) const;

    bool vertical = false;
    // Left and right; top and bottom.
    num2<double> paddingLR{0.0, 0.0};
    num2<double> paddingTB{0.0, 0.0};
    double spacing = 0.0;
    bool autoSpacing = false;
    bool reverse = false;
    bool shuffle = false;
    int seed = 0;
    // Non-zero: the items are pushed to the far end, when the first item is not collapsed.
    int invert = 0;
};

} // namespace orrery

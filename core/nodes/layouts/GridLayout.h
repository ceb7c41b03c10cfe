#pragma once

#include "core/geometry/Rect.h"
#include "core/nodes/ElementNode.h"
#include "core/values/Num.h"

#include <vector>

namespace orrery {

struct RowSettings;

// The values of a grid layout node, and the layout they give: items take blocks of cells, at the cell
// given per item or in the next free block; rectangles come back at their absolute places.
struct GridCells {
    void operator()(std::vector<Rect>& rects, RowSettings& settings, const num2<double>& size,
                    Rect& bounds) const;

    int rows = 1;
    int columns = 1;
    bool reverse = false;
    bool shuffle = false;
    int seed = 0;
    num2<double> paddingLR{0.0, 0.0};
    num2<double> paddingTB{0.0, 0.0};
    bool scaleToFit = false;
    bool keepAspectRatio = true;
    double cellMargins = 0.0;
    double scaleMultiplier = 1.0;
    // 0 fills row by row, anything else column by column.
    short direction = 0;
};

} // namespace orrery

class gridLayout : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

#pragma once

#include "core/nodes/LayoutGroupBase.h"

// One row of a grid layout: its children stand side by side in columns whose widths the grid shares
// among all its rows. The grid asks the row first for the width and height of each cell
// ("outColumnWidths"), then to place its cells in the shared columns ("outLayoutSize"). Pulled any other
// way the row changes nothing. It draws no extents of its own.
class GridLayoutRow : public LayoutGroupBase {
public:
    void setup() override;
    void calcColumnWidths(Var& out, InputManager& manager);
    void calcLayoutSize(Var& out, InputManager& manager);

protected:
    PolyMesh overlayMesh(const SkMatrix& view) override;
    orrery::Path outline() const override;

private:
    // The ordered layout children and the grid's offer, or false when the row must not act.
    bool beginRow(InputManager& manager, std::vector<ShapeNode*>& children,
                  const context::LayoutOffer*& offer);
    int minimumColumnWidth(InputManager& manager, int column);
};

#include "core/nodes/layouts/GridLayout.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/LayoutFunctor.h"

#include <algorithm>

namespace {

struct GridIds {
    explicit GridIds(const NodeDefinition* definition)
        : rows(getAttrId(definition, "rows")), columns(getAttrId(definition, "columns")),
          reverseLayout(getAttrId(definition, "reverseLayout")), shuffle(getAttrId(definition, "shuffle")),
          seed(getAttrId(definition, "seed")), paddingLR(getAttrId(definition, "paddingLR")),
          paddingTB(getAttrId(definition, "paddingTB")), scaleToFit(getAttrId(definition, "scaleToFit")),
          keepAspectRatio(getAttrId(definition, "keepAspectRatio")),
          cellMargins(getAttrId(definition, "cellMargins")),
          scaleMultiplier(getAttrId(definition, "scaleMultiplier")),
          direction(getAttrId(definition, "direction")) {}

    int rows, columns, reverseLayout, shuffle, seed, paddingLR, paddingTB, scaleToFit, keepAspectRatio,
        cellMargins, scaleMultiplier, direction;
};

} // namespace

void gridLayout::setup() {
    setNodeOutput("out", &gridLayout::calcOut);
}

void gridLayout::calcOut(Var& out, InputManager& manager) {
    if (!orrery::heldValue<orrery::LayoutFunctor>(out))
        return;
    static const GridIds ids(definition());
    orrery::GridCells grid;
    grid.rows = std::max(manager.value<int>(manager.internal(ids.rows)), 1);
    grid.columns = std::max(manager.value<int>(manager.internal(ids.columns)), 1);
    grid.reverse = manager.value<bool>(manager.internal(ids.reverseLayout));
    grid.shuffle = manager.value<bool>(manager.internal(ids.shuffle));
    grid.seed = manager.value<int>(manager.internal(ids.seed));
    grid.paddingLR = manager.value<num2<double>>(manager.internal(ids.paddingLR));
    grid.paddingTB = manager.value<num2<double>>(manager.internal(ids.paddingTB));
    grid.scaleToFit = manager.value<bool>(manager.internal(ids.scaleToFit));
    grid.keepAspectRatio = manager.value<bool>(manager.internal(ids.keepAspectRatio));
    grid.cellMargins = manager.value<double>(manager.internal(ids.cellMargins));
    grid.scaleMultiplier = manager.value<double>(manager.internal(ids.scaleMultiplier));
    grid.direction = manager.value<short>(manager.internal(ids.direction));
    out.set_value<orrery::LayoutFunctor>(orrery::LayoutFunctor{grid});
}

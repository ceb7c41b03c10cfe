#include "core/nodes/layouts/RowLayouts.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/layouts/RowLayout.h"

namespace {

struct RowIds {
    explicit RowIds(const NodeDefinition* definition)
        : paddingLR(getAttrId(definition, "paddingLR")), paddingTB(getAttrId(definition, "paddingTB")),
          spacing(getAttrId(definition, "spacing")), autoSpacing(getAttrId(definition, "autoSpacing")),
          reverseLayout(getAttrId(definition, "reverseLayout")), shuffle(getAttrId(definition, "shuffle")),
          seed(getAttrId(definition, "seed")), invertLayout(getAttrId(definition, "invertLayout")) {}

    int paddingLR, paddingTB, spacing, autoSpacing, reverseLayout, shuffle, seed, invertLayout;
};

void outputRowLayout(const RowIds& ids, bool vertical, Var& out, InputManager& manager) {
    if (!orrery::heldValue<orrery::LayoutFunctor>(out))
        return;
    orrery::RowLayout layout;
    layout.vertical = vertical;
    layout.paddingLR = manager.value<num2<double>>(manager.internal(ids.paddingLR));
    layout.paddingTB = manager.value<num2<double>>(manager.internal(ids.paddingTB));
    layout.spacing = manager.value<double>(manager.internal(ids.spacing));
    layout.autoSpacing = manager.value<bool>(manager.internal(ids.autoSpacing));
    layout.reverse = manager.value<bool>(manager.internal(ids.reverseLayout));
    layout.shuffle = manager.value<bool>(manager.internal(ids.shuffle));
    layout.seed = manager.value<int>(manager.internal(ids.seed));
    layout.invert = manager.value<int>(manager.internal(ids.invertLayout));
    out.set_value<orrery::LayoutFunctor>(orrery::LayoutFunctor{layout});
}

} // namespace

void horizontalLayout::setup() {
    setNodeOutput("out", &horizontalLayout::calcOut);
}

void horizontalLayout::calcOut(Var& out, InputManager& manager) {
    static const RowIds ids(definition());
    outputRowLayout(ids, false, out, manager);
}

void verticalLayout::setup() {
    setNodeOutput("out", &verticalLayout::calcOut);
}

void verticalLayout::calcOut(Var& out, InputManager& manager) {
    static const RowIds ids(definition());
    outputRowLayout(ids, true, out, manager);
}

#include "core/nodes/ColorArrayNode.h"

#include "core/graph/InputManager.h"
#include "core/nodes/HeldValue.h"
#include "core/values/Color.h"

void ColorArrayNode::setup() {
    IndexableArrayNode::setup();
    setNodeOutput("out", &ColorArrayNode::calcOut);
}

void ColorArrayNode::calcOut(Var& out, InputManager& manager) {
    Attribute* entry = getAttrAtIndexOrLast(getIndex(manager));
    Color* color = orrery::heldValue<Color>(out);
    if (!entry || !color)
        return;
    Color pulled(0xff000000u);
    manager.pull(entry, pulled);
    *color = pulled;
}

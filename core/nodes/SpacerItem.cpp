#include "core/nodes/SpacerItem.h"

#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"

namespace {

struct Ids {
    int useFixedSize = orrery::attrIdOf("spacerItem", "useFixedSize");
    int fixedSize = orrery::attrIdOf("spacerItem", "fixedSize");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

} // namespace

void SpacerItem::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &SpacerItem::calcShape);
}

void SpacerItem::calcShape(Var& out, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(manager))
        return;
    const bool fixed = manager.value<bool>(getActiveAttribute(ids().useFixedSize));
    const auto size = manager.value<num2<double>>(getActiveAttribute(ids().fixedSize));
    if (fixed && (size.x > 0 || size.y > 0)) {
        orrery::Path path;
        path.addScreenRect({-size.x / 2, -size.y / 2}, size);
        *mesh = PolyMesh(path, Color(0u));
    } else {
        *mesh = PolyMesh();
    }
    applyCommon(out, manager);
}

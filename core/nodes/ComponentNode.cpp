#include "core/nodes/ComponentNode.h"

#include "core/nodes/AttrIds.h"

namespace {

int editingId() {
    static const int id = orrery::attrIdOf("component", "editing");
    return id;
}

int showLayerNamesId() {
    static const int id = orrery::attrIdOf("component", "showLayerNames");
    return id;
}

} // namespace

bool ComponentNode::editing() const {
    return getAttr(editingId()).as<bool>();
}

bool ComponentNode::showLayerNames() const {
    return getAttr(showLayerNamesId()).as<bool>();
}

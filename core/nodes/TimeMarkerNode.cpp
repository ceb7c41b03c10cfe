#include "core/nodes/TimeMarkerNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/values/Num.h"

namespace {

struct Ids {
    int useRelPlacement = orrery::attrIdOf("timeMarker", "useRelPlacement");
    int absTime = orrery::attrIdOf("timeMarker", "absTime");
    int relTime = orrery::attrIdOf("timeMarker", "relTime");
    int frameRange = orrery::attrIdOf("timeMarker", "frameRange");
    int out = orrery::attrIdOf("timeMarker", "out");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

int needUpdateId() {
    static const int id = orrery::attrIdOf("timeMarkerFolder", "needUpdate");
    return id;
}

} // namespace

TimeMarkerNode::~TimeMarkerNode() = default;

void TimeMarkerNode::setup() {
    setNodeOutput("out", &TimeMarkerNode::calcOut);
}

void TimeMarkerNode::calcOut(Var& out, InputManager& manager) {
    if (out.type() != typeid(double))
        return;
    const Ids& id = ids();
    if (manager.value<bool>(getActiveAttribute(id.useRelPlacement))) {
        const auto range = manager.value<num2<int>>(getActiveAttribute(id.frameRange));
        const double fraction = manager.value<double>(getActiveAttribute(id.relTime));
        out.set_value(range.y * fraction + (1.0 - fraction) * range.x);
    } else {
        out.set_value(manager.value<double>(getActiveAttribute(id.absTime)));
    }
}

TimeMarkerFolder::~TimeMarkerFolder() = default;

void TimeMarkerFolder::reconfigure() {
    Attribute* needUpdate = getActiveAttribute(needUpdateId());
    if (!needUpdate)
        return;
    needUpdate->port().clearDynamicNotifiers();
    for (NodeBase* child : hierarchy()->getChildNodes()) {
        if (const auto* marker = dynamic_cast<const TimeMarkerNode*>(child))
            needUpdate->port().addDynamicNotifier(marker->getActiveAttribute(ids().out));
    }
}

void TimeMarkerFolder::didAddChild(NodeBase*) {
    if (Attribute* needUpdate = getActiveAttribute(needUpdateId()))
        needUpdate->markDirty(false);
}

void TimeMarkerFolder::didRemoveChild(NodeBase*) {
    if (Attribute* needUpdate = getActiveAttribute(needUpdateId()))
        needUpdate->markDirty(false);
}

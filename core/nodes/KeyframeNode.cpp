#include "core/nodes/KeyframeNode.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/util/KeyData.h"
#include "core/values/NumberConversion.h"

#include <cmath>

namespace {

int keyframeAttrId(const char* id) {
    return getAttrId(requireDefinition_("keyframe"), id);
}

int timeControlId() {
    static const int id = keyframeAttrId("timeControl");
    return id;
}

int timeOffsetId() {
    static const int id = keyframeAttrId("timeOffset");
    return id;
}

int dataId() {
    static const int id = keyframeAttrId("data");
    return id;
}

int markerOutId() {
    static const int id = getAttrId(requireDefinition_("timeMarker"), "out");
    return id;
}

} // namespace

KeyframeNode::~KeyframeNode() = default;

void KeyframeNode::setup() {
    setNodeOutput("frame", &KeyframeNode::calcFrame);
    addHierarchyOffsetDependency("frame");
}

void KeyframeNode::onIncomingConnection(Attribute* attribute) {
    if (attribute->getId() == "timeControl")
        attribute->port().addInternalInput("out");
}

void KeyframeNode::calcFrame(Var& out, InputManager& manager) {
    if (out.type() != typeid(int))
        return;
    Attribute* timeControl = manager.internal(timeControlId());
    const NodeId marker = manager.value<NodeId>(timeControl);
    const double offset = manager.value<double>(manager.internal(timeOffsetId()));
    const double markerFrame =
        marker.node ? manager.value<double>(manager.external(timeControl, markerOutId())) : 0.0;
    const int frame = orrery::truncateToInt(std::round(hierarchyOffset() + (markerFrame + offset)));
    out.set_value(frame);
    // Path keys carry their frame in the record's number.
    if (KeyData* key = getNodeAttribute(dataId())->internalValue().as_ptr<KeyData>()) {
        if (!key->isNumeric)
            key->numValue = frame;
    }
}

double KeyframeNode::offsetToFrame(int frame) const {
    const NodeBase* marker = getAttr(timeControlId()).as<NodeId>().node;
    const double markerFrame = marker ? marker->getAttr("out").as<double>() : 0.0;
    return frame - hierarchyOffset() - markerFrame;
}

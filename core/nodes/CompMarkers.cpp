// A composition's time markers, endpoint markers and beat grid.

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompNodeIds.h"

namespace {

NodeBase* connectedFolder(const CompNode& comp, int attribute) {
    const Attribute* link = comp.getActiveAttribute(attribute);
    return link ? link->inputNode() : nullptr;
}

// The child of "beatMarkers" at the position, brought up to date.
Var beatMarker(const CompNode& comp, size_t position) {
    Attribute* beats = comp.getActiveAttribute(compIds().beatMarkers);
    Attribute* child = beats ? beats->getChild(position) : nullptr;
    return child ? child->getValue() : Var();
}

} // namespace

std::vector<NodeBase*> CompNode::getTimeMarkers() const {
    const NodeBase* folder = connectedFolder(*this, compIds().timeMarkers);
    return folder ? folder->hierarchy()->getChildNodes() : std::vector<NodeBase*>();
}

std::pair<NodeBase*, NodeBase*> CompNode::getEndpointMarkers() const {
    const NodeBase* folder = connectedFolder(*this, compIds().endpointMarkers);
    if (!folder || folder->hierarchy()->getChildNodes().size() != 2)
        return {nullptr, nullptr};
    const std::vector<NodeBase*>& markers = folder->hierarchy()->getChildNodes();
    return {markers[0], markers[1]};
}

std::vector<NodeBase*> CompNode::getAllMarkers() const {
    std::vector<NodeBase*> markers = getTimeMarkers();
    const auto [first, second] = getEndpointMarkers();
    for (NodeBase* endpoint : {first, second}) {
        if (endpoint)
            markers.push_back(endpoint);
    }
    return markers;
}

bool CompNode::beatMarkersEnabled() const {
    const Var value = beatMarker(*this, 0);
    return value.type() == typeid(bool) && value.as<bool>();
}

double CompNode::beatMarkersBPM() const {
    return beatMarker(*this, 1).as<double>();
}

double CompNode::beatMarkersOffset() const {
    return beatMarker(*this, 2).as<double>();
}

int CompNode::beatMarkersBars() const {
    return beatMarker(*this, 3).as<int>();
}

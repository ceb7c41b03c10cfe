#include "core/nodes/AnyOtherConnections.h"

#include "core/graph/AnimationCurvePath.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AnimationCurveNode.h"

namespace orrery {

namespace {

bool drivenByAnotherNode(const Attribute* attribute) {
    const NodeBase* source = attribute->inputNode();
    if (!source || source == attribute->getNode())
        return false;
    return !dynamic_cast<const AnimationCurveNode*>(source) && !dynamic_cast<const AnimationCurvePath*>(source);
}

bool drivenWithin(const Attribute* attribute) {
    if (drivenByAnotherNode(attribute))
        return true;
    for (const Attribute* child : attribute->getChildren()) {
        if (drivenWithin(child))
            return true;
    }
    return false;
}

} // namespace

bool anyOtherConnections(const std::vector<Attribute*>& attributes) {
    for (const Attribute* attribute : attributes) {
        if (attribute && drivenWithin(attribute))
            return true;
    }
    return false;
}

} // namespace orrery

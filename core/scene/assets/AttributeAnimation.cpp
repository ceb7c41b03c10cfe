#include "core/scene/assets/AttributeAnimation.h"

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AnimationCurveNode.h"

#include <algorithm>
#include <unordered_set>

namespace orrery {

bool isAttributeAnimated(Attribute* attribute) {
    return dynamic_cast<AnimationCurveBase*>(attribute->inputNode()) != nullptr;
}

bool isAttributeOrChildrenAnimated(Attribute* attribute) {
    if (!attribute)
        return false;
    if (isAttributeAnimated(attribute))
        return true;
    const std::vector<Attribute*>& children = attribute->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](Attribute* child) { return isAttributeAnimated(child); });
}

bool complexAttrHasInputConnection(Attribute* attribute) {
    if (attribute->inputNode())
        return true;
    const std::vector<Attribute*>& children = attribute->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](Attribute* child) { return child->inputNode() != nullptr; });
}

AnimationCurveNode* getAnimCurveFromAttr(Attribute* attribute) {
    // Scene files can hold connection cycles that the graph would refuse to make: each attribute is
    // visited once.
    std::unordered_set<Attribute*> visited;
    for (Attribute* current = attribute; current && visited.insert(current).second;
         current = current->inputAttr()) {
        if (auto* curve = dynamic_cast<AnimationCurveNode*>(current->inputNode()))
            return curve;
    }
    return nullptr;
}

} // namespace orrery

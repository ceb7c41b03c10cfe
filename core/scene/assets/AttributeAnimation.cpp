#include "core/scene/assets/AttributeAnimation.h"

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/Attribute.h"

#include <algorithm>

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

} // namespace orrery

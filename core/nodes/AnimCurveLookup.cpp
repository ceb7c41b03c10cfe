#include "core/nodes/AnimCurveLookup.h"

#include "core/graph/Attribute.h"
#include "core/nodes/AnimationCurveNode.h"

#include <unordered_set>

namespace orrery {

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

#pragma once

#include "core/geometry/Bezier.h"

#include <string>
#include <vector>

class CompNode;
class NodeBase;

namespace AnimationUtils {

// The segment between two keyframe nodes in frame (x) and value (y) coordinates: the keys' handles
// shape it where a key's interpolation is Bezier; other keys keep their control point on the key.
Bezier keyFramesToBezier(NodeBase* key1, NodeBase* key2);

} // namespace AnimationUtils

namespace orrery {

// The animation layers of a composition: the children of its first "keyframeLayerFolder" child, in
// layer order; none without such a folder.
std::vector<NodeBase*> getAllAnimationLayers(CompNode* comp);

// The layer that curves without a current animation layer file their keyframes under: "Default".
const std::string& getDefaultAnimationLayerName();

} // namespace orrery

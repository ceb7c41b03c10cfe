#pragma once

#include "core/geometry/Bezier.h"

#include <string>
#include <vector>

class AnimationCurveBase;
class CompNode;
class NodeBase;

namespace AnimationUtils {

// A quarter of the frames between the key with this key index (its uid) and its neighbour in the
// curve's current layer: the next key for the first one, else the previous key. New Bezier handles
// take it as their length. A key that is missing or alone in its layer has no neighbour: 0.
double distanceToNeighbourKey(AnimationCurveBase* curve, unsigned long keyIndex);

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

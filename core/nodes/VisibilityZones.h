#pragma once

#include <utility>
#include <vector>

class NodeBase;
class VisibilityCurve;

namespace orrery {

// The frame ranges in which a layer is visible: (start frame, end frame).
using VisibilityZone = std::pair<int, int>;

// The visibility curve connected into the node's "on"; null for a null node, an unconnected "on" or a
// node of another kind connected there.
VisibilityCurve* getVisAnimationNode(NodeBase* node);

// One zone per key pair of the curve, in the order of the pairs; nothing is validated, so an end may
// lie before its start.
void getZonesFromVisNode(VisibilityCurve* curve, std::vector<VisibilityZone>& zones);

// Orders the zones by start and merges those that overlap; zones that merely touch stay apart.
void sortZones(std::vector<VisibilityZone>& zones);

} // namespace orrery

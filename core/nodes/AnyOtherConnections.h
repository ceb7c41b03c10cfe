#pragma once

#include <vector>

class Attribute;

namespace orrery {

// Whether some attribute of the list, or a child of one at any depth, takes its value from another node
// that is not an animation curve (numeric or path): such values may change from one evaluation context
// to the next, whereas keyframed and unconnected ones do not.
bool anyOtherConnections(const std::vector<Attribute*>& attributes);

} // namespace orrery

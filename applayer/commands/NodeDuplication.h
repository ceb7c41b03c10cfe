#pragma once

#include <string>

class Api;
class NodeBase;

namespace orrery {

// The duplicate command's step for one node: writes the node as a duplicate fragment, reads it back
// through "deserialize" and puts the copy under the source's parent, right below the source ("parent",
// "reorder"). Returns the copy's id; empty when no copy was made.
std::string duplicateNode(Api* api, NodeBase* node, bool withConnections);

} // namespace orrery

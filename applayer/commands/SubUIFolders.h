#pragma once

#include <string>
#include <vector>

class Api;
class NodeBase;

namespace orrery {

// The node's child nodes of type "hiddenFolder", in order.
std::vector<NodeBase*> getHiddenFolders(NodeBase* node);

// Makes the owner a hidden folder "subUINodes" through the steps "create", "parent" and "rename", and
// returns its id.
std::string createSubUIFolder(Api* api, NodeBase* owner);

} // namespace orrery

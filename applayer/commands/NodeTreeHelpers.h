#pragma once

#include <string>
#include <vector>

class NodeBase;

// Drops every node that has an ancestor in the same list (the climb stops at the composition); the rest
// keep their order.
void removeNestedNodes(std::vector<NodeBase*>& nodes);
void removeEmptyIds(std::vector<std::string>& ids);
// Appends the display names of every node below the node, depth first, each before its children.
void collectDescendantNiceNames(NodeBase* node, std::vector<std::string>& names);

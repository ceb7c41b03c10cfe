#pragma once

class INamedPathHelper;
class NodeBase;

namespace s11n {

struct Node;

// Applies a node record to a live node: each attribute record to the node's attribute of that id (ids
// the node lacks are passed over), with the helper the stored "filePath" values read back against the
// project's named folders; then the context filters (when the record has any), the hierarchy offset,
// and every attribute marked edited.
void loadNode(const Node& record, NodeBase* node, const INamedPathHelper* helper);

} // namespace s11n

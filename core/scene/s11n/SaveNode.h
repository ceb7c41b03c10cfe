#pragma once

#include "core/scene/s11n/Node.h"

class INamedPathHelper;
class NodeBase;

namespace s11n {

// The record of a live node: id, type, alias origin, every attribute (outputs aside) that keeps a value,
// children or an active alias, its context filters and its relative hierarchy offset. With a helper,
// the values of "filePath" attributes are written against the project's named folders.
Node saveNode(const NodeBase* node, const INamedPathHelper* helper);

} // namespace s11n

#pragma once

#include <string>

class Attribute;
class NodeBase;
class TextRegistry;

namespace orrery {

// The dotted path by which scripts and the editors address an attribute: its layer (withLayer), the
// attributes through which a sub-node hangs on its layer, and the attribute itself. With a registry,
// every segment is the nice name instead of the id. Empty for no attribute.
std::string getScriptingPath(const Attribute* attribute, bool withLayer, const TextRegistry* registry);

// The node itself, or the nearest ancestor that is no hidden folder (a node inside a hidden folder
// stands for the folder's parent); null for null.
NodeBase* skipHiddenFolders(NodeBase* node);

// The attribute into which the attribute's node connects its "id"; null when there is none.
Attribute* parentScriptingAttribute(Attribute* attribute);

} // namespace orrery

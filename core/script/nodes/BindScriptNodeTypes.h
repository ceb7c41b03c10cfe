#pragma once

namespace orrery {

// Binds the node type names of the scripted nodes to factories of their classes in the process-wide
// class registry, before the node definitions are loaded; a name bound already keeps its first factory.
void bindScriptNodeTypes();

} // namespace orrery

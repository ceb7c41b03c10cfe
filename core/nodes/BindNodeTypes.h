#pragma once

namespace orrery {

// Binds the node type names of the classes built so far to factories of their classes in the
// process-wide class registry, before the node definitions are loaded; a name bound already keeps its
// first factory.
void bindNodeTypesAndClasses();

} // namespace orrery

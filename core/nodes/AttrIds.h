#pragma once

namespace orrery {

// The id of an attribute in the definition of a node type; -1 (and a debug line) when the type or the
// attribute is missing. Node classes resolve their ids once per process into a static record of them:
// an id found on a base type's definition holds for every type derived from it.
int attrIdOf(const char* nodeType, const char* attribute);

} // namespace orrery

#pragma once

#include <string>

namespace s11n {
struct File;
}

namespace orrery {

// The migration steps that only rename: node types in every id, type and connection end; text in
// connection targets; and the sources and targets of two connection kinds whose ends moved.

// Renames oldType to newType in connection ends, hierarchy ids and node ids and types. Tags, the active
// composition, control centres and attribute values keep the old ids.
void renameNodeType(s11n::File& file, const std::string& oldType, const std::string& newType);

// In every connection into a node of nodeType (an id beginning with nodeType and "#"), replaces the
// first occurrence of oldText in the target's attribute part (from its first ".", the dot included).
void replaceInConnectionTargets(s11n::File& file, const std::string& nodeType, const std::string& oldText,
                                const std::string& newText);

// Every connection from an attribute "dynamicIndex" now comes from the scene's dynamic index manager.
void retargetDynamicIndexConnections(s11n::File& file);

// Every connection into a linear gradient shader's input now goes into its "offset.x".
void retargetLinearGradientConnections(s11n::File& file);

} // namespace orrery

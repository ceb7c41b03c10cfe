#pragma once

#include <string>

class DependencyGraph;

namespace s11n {

// After nodes were loaded: every animated path that drives something other than a cel animation takes
// the point ids of its first key in its other keys, so that keys of one shape match point for point.
void applyNodeDeserializationFixes(DependencyGraph* graph);

} // namespace s11n

namespace orrery {

// Inputs once called "inputPath" are "inputShape" on the node types that renamed it; every file's
// connections into them are mended by this, whatever its version.
void fixConnectionTarget(DependencyGraph* graph, const std::string& nodeId, std::string& attrId);

} // namespace orrery

#pragma once

#include <string>

class CompNode;
class NodeBase;

namespace orrery {

// Single-file caches of every frame of the composition's playback range, first frame first, each written
// whole so that a failed write leaves the old file (an error is logged and the result is false).

// ".sdcache": the rigid bodies' positions, angles and ids, and the ids of inactive bodies, per frame,
// from the dynamics node's "data".
bool cacheKilnDynamics(CompNode* comp, NodeBase* node, const std::string& path);
// ".vcache": the node's "out" as a double per frame; false without writing when there is no "out".
bool cacheValue(CompNode* comp, NodeBase* node, const std::string& path);
// ".v2cache": the node's "out" as two doubles per frame; false without writing when there is no "out".
bool cacheValue2(CompNode* comp, NodeBase* node, const std::string& path);

} // namespace orrery

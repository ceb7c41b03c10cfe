#pragma once

#include <string>

class CompNode;
class NodeBase;

namespace orrery {

// The cache folder of a particle node and the chosen path inside it: for node type#n and a chosen
// dir/file, folder is "dir/Particles#n Caches" and path becomes folder + "/file". False (nothing
// changed) when the node id has no "#" or the path no "/".
bool createParticlesCachePath(NodeBase* node, std::string& path, std::string& folder);

// Writes one ".cpcache" file per frame of the composition's playback range, named base + frame number
// (zero-padded to the digits of the last frame + 1, "-" before a negative one) + ".cpcache", into a new
// folder that replaces folder only once every frame is written. On success path holds the cache
// template (the padding as zeros) for the node's "cacheFilePath"; on failure the old cache stays, path
// is unchanged and an error is logged. "isCaching" is on while frames are captured.
bool cacheParticles(CompNode* comp, NodeBase* node, std::string& path, const std::string& folder);

} // namespace orrery

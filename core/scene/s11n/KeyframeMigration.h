#pragma once

#include <string>
#include <unordered_map>

namespace s11n {
struct File;
}

namespace orrery {

// Node id to the "timeOffset" of the nearest time-offsetting node at or above it in the hierarchy; a
// node without an entry counts as offset 0.
using TimeOffsetMap = std::unordered_map<std::string, double>;

// Fills offsets from the composition references, footage shapes and image shaders that have a
// "timeOffset", passed down the hierarchy breadth first (a nested one keeps its own), and sets the
// hierarchy offset of every node reached to its offset minus its parent's.
void computeHierarchyOffsets(s11n::File& file, TimeOffsetMap& offsets);

// Turns the keyframes kept inside the layers of animation curves and animation paths into "keyframe"
// nodes (numbered from keyframe#1 for the whole file) that feed the curve's "keyframes" list, with
// their times made relative to the curve's offset; each layer becomes an empty node reference.
void convertLayersToKeyframeNodes(s11n::File& file, const TimeOffsetMap& offsets);

} // namespace orrery

#pragma once

#include "core/values/Num.h"

#include <string>

class CompNode;
class NodeBase;

namespace orrery {

// The first and last frame that a render-queue item renders of a composition, by its
// "frameRangeMode": 0 the composition's range, 1 its playback range, 3 its current frame twice, any
// other value the item's "frameRange"; (0, 0) without an item.
num2<int> getRenderItemFrameRange(NodeBase* item, CompNode* composition);

// The frames that the item renders over its enabled composition targets: each range counts its first
// and its last frame, times "dynamicRenderCount" for a dynamic series. 0 for a missing item or one not
// "selected".
int getRenderItemFrameCount(NodeBase* item);

// "hh:mm:ss:ff" (leading fields may be left out) as a frame count at the frame rate. Throws
// std::invalid_argument when a field is not an integer.
double timecodeToFrames(const std::string& timecode, double frameRate);

} // namespace orrery

#pragma once

#include <utility>
#include <vector>

namespace orrery {

// The frame ranges in which a layer is visible: (start frame, end frame).
using VisibilityZone = std::pair<int, int>;

// Orders the zones by start and merges those that overlap; zones that merely touch stay apart.
void sortZones(std::vector<VisibilityZone>& zones);

} // namespace orrery

#pragma once

#include "core/geometry/PolyMesh.h"
#include "core/values/Num.h"

namespace orrery {

// A layout group's mesh with the size that the layout computed.
struct LayoutDrawData {
    PolyMesh mesh;
    num2<int> layoutSize{};

    // Meshes never compare equal, so neither do layouts.
    bool operator==(const LayoutDrawData&) const { return false; }
};

} // namespace orrery

#pragma once

#include <functional>
#include <vector>

class PolyMesh;

namespace orrery {

// Lays out the meshes of a layout group's children.
struct LayoutFunctor {
    std::function<void(std::vector<PolyMesh>&)> layout;

    // Callables cannot be compared, so layouts never compare equal.
    bool operator==(const LayoutFunctor&) const { return false; }
};

} // namespace orrery

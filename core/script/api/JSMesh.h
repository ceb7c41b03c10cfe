#pragma once

#include "core/script/api/JSMaterial.h"
#include "core/script/api/JSPath.h"

#include <cstddef>
#include <vector>

namespace orrery {

// The native record of the script class "Mesh": paths that each carry a material, and child meshes.
// Everything is held by value; copies are deep.
struct JSMesh {
    struct Entry {
        JSPath path;
        JSMaterial material;
    };

    void addPath(const JSPath& path, const JSMaterial& material) { paths.push_back({path, material}); }
    int count() const { return int(paths.size()); }
    bool empty() const { return paths.empty(); }
    void clear() { paths.clear(); }
    void addChildMesh(const JSMesh& mesh) { childMeshes.push_back(mesh); }
    void clearChildMeshes() { childMeshes.clear(); }
    int childMeshCount() const { return int(childMeshes.size()); }

    std::vector<Entry> paths;
    std::vector<JSMesh> childMeshes;
};

} // namespace orrery

#pragma once

#include <functional>
#include <utility>
#include <vector>

class PolyMesh;

namespace orrery {

struct Path;

// Visits the tree's meshes, each mesh's submeshes (in order, recursively) before the mesh itself.
void forEachMeshChildrenFirst(PolyMesh& mesh, const std::function<void(PolyMesh&)>& visit);
// The same, leaving out meshes whose geometry has no point (their submeshes are still visited).
void forEachGeometryChildrenFirst(PolyMesh& mesh, const std::function<void(PolyMesh&)>& visit);
// The meshes exactly depth levels below the mesh (itself at 0), depth first in submesh order; none for a
// negative depth.
void forEachMeshAtDepth(PolyMesh& mesh, int depth, const std::function<void(PolyMesh&)>& visit);
// The mesh and all its descendants.
int countMeshes(const PolyMesh& mesh);

// The contours of a path that end on their own first point, so that moving points one by one can keep
// them closed: reclose copies each one's first point onto its last.
class RepeatedLoops {
public:
    explicit RepeatedLoops(const Path& path);
    void reclose(Path& path) const;

private:
    std::vector<std::pair<int, int>> loops_;
};

} // namespace orrery

#include "core/nodes/behaviours/MeshWalk.h"

#include "core/geometry/PathPolygons.h"
#include "core/geometry/PolyMesh.h"

namespace orrery {

void forEachMeshChildrenFirst(PolyMesh& mesh, const std::function<void(PolyMesh&)>& visit) {
    for (PolyMesh& submesh : mesh.submeshes)
        forEachMeshChildrenFirst(submesh, visit);
    visit(mesh);
}

void forEachGeometryChildrenFirst(PolyMesh& mesh, const std::function<void(PolyMesh&)>& visit) {
    forEachMeshChildrenFirst(mesh, [&visit](PolyMesh& each) {
        if (each.geometry()->pointCount() > 0)
            visit(each);
    });
}

void forEachMeshAtDepth(PolyMesh& mesh, int depth, const std::function<void(PolyMesh&)>& visit) {
    if (depth < 0)
        return;
    if (depth == 0) {
        visit(mesh);
        return;
    }
    for (PolyMesh& submesh : mesh.submeshes)
        forEachMeshAtDepth(submesh, depth - 1, visit);
}

int countMeshes(const PolyMesh& mesh) {
    int count = 1;
    for (const PolyMesh& submesh : mesh.submeshes)
        count += countMeshes(submesh);
    return count;
}

RepeatedLoops::RepeatedLoops(const Path& path) {
    for (const auto& [first, end] : findLoops(path)) {
        if (path.pointAt(first) == path.pointAt(end - 1))
            loops_.emplace_back(first, end);
    }
}

void RepeatedLoops::reclose(Path& path) const {
    for (const auto& [first, end] : loops_)
        path.setPoint(end - 1, path.pointAt(first));
}

} // namespace orrery

#pragma once

// Walks over a mesh tree (a PolyMesh, const or not, and its submeshes).
namespace orrery {

// Each mesh's submeshes first, in their order, then the mesh itself: the root comes last.
template <typename Mesh, typename Visit> void forEachPostOrder(Mesh& mesh, Visit&& visit) {
    for (auto& submesh : mesh.submeshes)
        forEachPostOrder(submesh, visit);
    visit(mesh);
}

// The meshes depth levels below the mesh (0 is the mesh itself), depth first; none for a negative depth.
template <typename Mesh, typename Visit> void forEachAtDepth(Mesh& mesh, int depth, Visit&& visit) {
    if (depth < 0)
        return;
    if (depth == 0) {
        visit(mesh);
        return;
    }
    for (auto& submesh : mesh.submeshes)
        forEachAtDepth(submesh, depth - 1, visit);
}

} // namespace orrery

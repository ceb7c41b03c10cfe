#pragma once

#include "core/geometry/PolyMesh.h"

#include <functional>

namespace orrery {

// A mesh tree as deformer scripts address it: depth 0 is the root, depth d + 1 the submeshes of the
// meshes at depth d; the index of a mesh counts the meshes at its depth read left to right.

// The number of levels of the tree: 1 for a mesh without submeshes.
int levelCount(const PolyMesh& root);

// Calls visit for every mesh at the depth, in index order.
void visitAtDepth(PolyMesh& root, int depth, const std::function<void(PolyMesh&)>& visit);

// The mesh at (depth, index); null when there is none.
PolyMesh* meshAt(PolyMesh& root, int depth, int index);

// Calls visit for every mesh of the tree, each mesh's submeshes (with theirs first) before it.
void visitPostOrder(PolyMesh& root, const std::function<void(PolyMesh&)>& visit);

} // namespace orrery

#include "core/script/MeshTree.h"

#include <algorithm>

namespace orrery {

int levelCount(const PolyMesh& root) {
    int deepest = 0;
    for (const PolyMesh& submesh : root.submeshes)
        deepest = std::max(deepest, levelCount(submesh));
    return 1 + deepest;
}

void visitAtDepth(PolyMesh& root, int depth, const std::function<void(PolyMesh&)>& visit) {
    if (depth < 0)
        return;
    if (depth == 0) {
        visit(root);
        return;
    }
    for (PolyMesh& submesh : root.submeshes)
        visitAtDepth(submesh, depth - 1, visit);
}

PolyMesh* meshAt(PolyMesh& root, int depth, int index) {
    PolyMesh* found = nullptr;
    int count = 0;
    visitAtDepth(root, depth, [&](PolyMesh& mesh) {
        if (count++ == index)
            found = &mesh;
    });
    return found;
}

void visitPostOrder(PolyMesh& root, const std::function<void(PolyMesh&)>& visit) {
    for (PolyMesh& submesh : root.submeshes)
        visitPostOrder(submesh, visit);
    visit(root);
}

} // namespace orrery

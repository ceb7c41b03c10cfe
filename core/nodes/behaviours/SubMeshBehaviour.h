#pragma once

#include "core/nodes/BehaviourNode.h"

#include <vector>

class PolyMesh;

// Works on the pieces of a shape at a range of levels of its mesh tree (0 the shape's own mesh): for
// each it pushes the piece's index, position and child index, so that what drives its attributes can
// differ per piece, then optionally merges the piece's descendants into it, replaces its fill and
// stroke, runs filters, deformers and style behaviours on it alone, hides it, sets its opacity and moves,
// rotates and scales it, weighted by strength and falloffs.
class subMeshBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Pass;

    void calcOut(Var& out, InputManager& manager);
    int countSubMeshes(PolyMesh& mesh, int level, const Pass& pass) const;
    void collectPositions(PolyMesh& mesh, int level, const Pass& pass,
                          std::vector<num2<double>>& positions) const;
    void visitSubMeshes(PolyMesh& mesh, int level, int childIndex, int siblings, Pass& pass);
    void processSubMesh(PolyMesh& mesh, int childIndex, int siblings, Pass& pass);
    void applyToSubMesh(PolyMesh& mesh, Pass& pass);
    static void adoptDescendantMaterial(PolyMesh& target, PolyMesh& mesh);
};

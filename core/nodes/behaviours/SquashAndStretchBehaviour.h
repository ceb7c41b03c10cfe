#pragma once

#include "core/geometry/Rect.h"
#include "core/nodes/BehaviourNode.h"

// A deformer that stretches whole meshes vertically through their transforms about a pin of their
// bounds, bulges them sideways along a graph, and corrects their width so that the area stays (also
// after the bulge, with "areaPreservation"). With "useLevels" it works on each mesh of one level of the
// tree, under its own index, so that the amounts can differ per piece.
class squashAndStretchBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Settings;

    void calcOut(Var& out, InputManager& manager);
    void stretchMesh(PolyMesh& mesh, const Settings& settings, int& index);
    void bulgeMesh(PolyMesh& mesh, const Settings& settings, const orrery::Rect& bounds, double bulge) const;
};

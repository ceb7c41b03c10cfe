#pragma once

#include "core/nodes/BehaviourNode.h"

// A deformer that scales each piece of the mesh across one axis about its own centre, by a factor that
// runs from "endFlare" at one side of the piece's bounds to "startFlare" at the other, plus a shaping
// graph weighted by "amount" and strength: a vase along y, or the same along x.
class flareBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct FlareSettings;

    void flare(Var& out, InputManager& manager);
    void flareMesh(PolyMesh& mesh, const FlareSettings& settings) const;
};

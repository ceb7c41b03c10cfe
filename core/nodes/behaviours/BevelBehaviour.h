#pragma once

#include "core/nodes/BehaviourNode.h"

// Rounds or cuts off the corners of every piece of a shape, pieces inside first, by a radius scaled by
// strength and falloffs. A "radius" driven by another node is asked again for every corner, under an
// index counted over the whole shape, so that each corner can get its own.
class bevelBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Pass;

    void calcOut(Var& out, InputManager& manager);
    void bevelMesh(PolyMesh& mesh, Pass& pass);
    double radiusAt(int index, Pass& pass);
};

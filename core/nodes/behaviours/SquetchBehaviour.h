#pragma once

#include "core/nodes/BehaviourNode.h"

// A deformer that moves the points of every geometry of the mesh tree directly: each geometry is scaled
// vertically about its pinned edge (or centre line) and bulged sideways about its centre along a graph
// over its height.
class squetchBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    struct Settings;

    void calcOut(Var& out, InputManager& manager);
    void squetchMesh(PolyMesh& mesh, const Settings& settings) const;
};

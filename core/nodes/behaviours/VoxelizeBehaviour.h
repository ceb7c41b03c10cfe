#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/nodes/behaviours/CountLimit.h"

// Replaces every piece of a shape by squares centred on the cells of a grid over its bounds whose
// centres lie inside it.
class voxelizeBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);

    // Cells of one piece's grid; a larger grid is coarsened to fit.
    orrery::CountLimit gridCells{"voxel grid cells", 4'000'000};
};

#pragma once

#include "core/nodes/ShapeNode.h"

// A shape that holds other layers. It draws nothing of its own: its mesh carries the group's opacity and
// asks the painter to apply it to all children together. Its deformers and filters act on every shape
// inside it through those shapes' own pipelines.
class GroupNode : public ShapeNode {
public:
    void setup() override;
    // An empty mesh with the group-opacity flag at the group's opacity; the pipeline does not run on it.
    void calcShape(Var& out, InputManager& manager);
};

namespace orrery {

// The nearest group at or above the node (above only, unless includeSelf).
GroupNode* findParentGroup(const NodeBase* node, bool includeSelf);

} // namespace orrery

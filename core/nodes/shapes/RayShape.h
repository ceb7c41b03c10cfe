#pragma once

#include "core/nodes/ShapeNode.h"
#include "core/values/Num.h"

#include <vector>

// A straight line from the layer's position along its local x axis (and, "bidirectional", also
// backwards) to the nearest outline of a shape in "shapes" or edge of the "resolution" frame, kept
// "collisionMargin" short of each hit and split into "divisions" + 1 equal segments.
class rayShape : public ShapeNode {
public:
    void setup() override;
    // A shape in "shapes" is an obstacle wherever it is and whatever its outline.
    void onIncomingConnection(Attribute* attribute) override;
    void computePolyMesh(Var& out, InputManager& in);

    // Appends the crossings of both rays with every geometry of the mesh tree, children before their
    // parent, each geometry moved by the node transform alone.
    static void intersectMeshTree(const PolyMesh& mesh, const SkMatrix& transform,
                                  const orrery::Path& forwardRay, const orrery::Path& backwardRay,
                                  std::vector<num2<double>>& forwardHits,
                                  std::vector<num2<double>>& backwardHits);
};

#pragma once

#include "core/nodes/ShapeNode.h"

class PolyMesh;

// Shows the mesh of the shape connected to "inputShape" through its own shape pipeline; with
// "bakeTransform" the source's placement, seen from the requesting node, goes into the geometry.
class customShape : public ShapeNode {
public:
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};

namespace orrery {

// Transforms the geometry paths of the mesh and of every nested mesh, children first; the meshes' own
// transforms and styles stay.
void transformMeshGeometry(PolyMesh& mesh, const SkMatrix& m);

} // namespace orrery

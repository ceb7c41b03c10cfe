#pragma once

#include "core/geometry/PolyMesh.h"
#include "core/nodes/BehaviourNode.h"

namespace orrery {

// The whole mesh tree's geometry in one path, each mesh's submeshes before its own geometry, mapped by
// the matrix.
Path meshTreeToPath(const PolyMesh& mesh, const SkMatrix& matrix);

// Stores into the value the point at the fraction x of the path's length, or with wantAngle the path's
// direction there in degrees plus addedAngle. With loop the fraction wraps around; otherwise a fraction
// outside 0..1 continues along the direction at the nearer end, by the fraction's part beyond a whole
// number of lengths.
void placeOnPath(const Path& path, bool loop, bool wantAngle, double x, Var& out, double addedAngle);

} // namespace orrery

// Moves values along the outline of another shape, the input shape: a position goes to the travelled
// fraction of the outline, "rotation" gives the outline's direction there, and as a deformer the whole
// mesh is bent along the input shape's own geometry.
class pathfinderBehaviour : public BehaviourNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    struct InputShape {
        PolyMesh mesh;
        SkMatrix matrix;
    };

    void calcOut(Var& out, InputManager& manager);
    void calcRotation(Var& out, InputManager& manager);
    // The mesh and the placement into the asking node's space of the connected shape; an empty mesh
    // and the identity without one.
    InputShape inputShape(InputManager& manager) const;
    double travelFraction(InputManager& manager) const;
};

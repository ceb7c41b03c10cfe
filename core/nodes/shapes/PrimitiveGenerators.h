#pragma once

#include "core/nodes/ElementNode.h"

class InputManager;
class PolyMesh;
class Var;

// The generators of the closed primitives. Each builds bare geometry, centred on the origin and without
// style, into the PolyMesh of its one output "out", which a basic shape host pulls and styles.

class primRectangle : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class starNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class polygonNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class circleNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class ellipseNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

namespace orrery {

// Replaces the curves of the mesh and of every submesh by the given number of line segments each.
void vectorizeMeshCurves(PolyMesh& mesh, int divisions);

} // namespace orrery

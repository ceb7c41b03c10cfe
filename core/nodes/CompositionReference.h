#pragma once

#include "core/nodes/ShapeNode.h"

#include <string>

class CompNode;

// A shape that shows another composition, its origin, inside the composition that holds it: each pull of
// "polyMesh" evaluates the origin's layers at the origin's own time and assembles their meshes, in the
// origin's draw order, under one container mesh, which then runs through the ordinary shape pipeline.
class CompositionReference : public ShapeNode {
public:
    void reconfigure() override;
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;

    // The composition connected to "composition"; null when none is.
    CompNode* origin() const;
    // The id of the node connected to "composition"; empty when none is.
    std::string originId();
    // The host's current time in the origin's frames: the time since the reference's start, scaled by the
    // ratio of the two frame rates. Without a manager the values are pulled on a manager of its own.
    double timeInOrigin(InputManager* manager) const;

    // Holds the pre-composition overrides in the origin for one computation (core/nodes/PrecompOverrides.h).
    class AppliedOverrides;

private:
    void computePath(Var& out, InputManager& manager);
    void computeTimeOffset(Var& out, InputManager& manager);
    void computeLength(Var& out, InputManager& manager);
    double getFpsScale(InputManager& manager) const;
};

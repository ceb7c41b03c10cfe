#pragma once

#include "core/nodes/ShapeNode.h"

// Shape layers whose bare geometry comes from a generator node connected to "generator": the
// generator's "out" is pulled in the host's evaluation context and styled by the shape pipeline, so
// another generator of the same family changes the kind of shape while layer, transform and style stay.

// Hosts the closed primitives (generators inheriting "primitive").
class basicShapes : public ShapeNode {
public:
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};

// Hosts the line generators (inheriting "lineGenerator").
class basicLine : public ShapeNode {
public:
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};

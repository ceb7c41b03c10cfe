#pragma once

#include "core/nodes/BehaviourNode.h"

// Drives an angle, in degrees, that points from the "target" node towards where the behaviour is
// evaluated: a number, or the third component of a triple.
class lookAtBehaviour : public BehaviourNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Drives a number with the distance between where the behaviour is evaluated and the "target" node,
// never below 0.
class distanceBehaviour : public BehaviourNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

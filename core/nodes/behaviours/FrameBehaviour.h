#pragma once

#include "core/nodes/BehaviourNode.h"

// Turns the frames elapsed since a start frame into a value: "value" per frame, or per cycle of a length
// in seconds, each cycle shaped by a graph; scaled by strength and offset.
class frameBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

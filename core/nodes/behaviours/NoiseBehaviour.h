#pragma once

#include "core/nodes/BehaviourNode.h"

// Applies coherent noise to whatever it drives by handing the value to a connected noise generator,
// after putting its strength, normals, strength-to-zero and falloff weights on the evaluation chain for
// the generator to read; one generator so serves several noise behaviours.
class noiseBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

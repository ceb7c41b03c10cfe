#pragma once

#include "core/nodes/BehaviourNode.h"

// Replaces a colour by the colour of its "gradient" at the strength, clamped to 0..1, times the first
// falloff weight. Only colours are driven.
class colorBlendBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Mixes "firstValue" and "secondValue" linearly by the strength times the first falloff weight; the
// strength is not clamped, so it extrapolates beyond the two values.
class valueBlend : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

#pragma once

#include "core/nodes/ElementNode.h"

// Feeds one control value to the animation curves whose "percent" it drives; an inactive node outputs
// -1, which such a curve takes as no control value.
class AnimationControlNode : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

#pragma once

#include "core/nodes/ShapeNode.h"

// Space in a layout: a transparent rectangle of "fixedSize" when "useFixedSize" is on, otherwise nothing,
// which row and column layouts stretch to fill the room left over.
class SpacerItem : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& manager);
};

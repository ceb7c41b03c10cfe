#pragma once

#include "core/nodes/IndexableArrayNode.h"

// A list of colours whose "out" gives the colour of the entry for the index being evaluated.
class ColorArrayNode : public IndexableArrayNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& manager);
};

#pragma once

#include "core/nodes/IndexableArrayNode.h"

// A list of texts whose "out" gives the text for the index being evaluated, as a string or as an
// unstyled rich text, whichever the asker holds.
class StringArray : public IndexableArrayNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& manager);
};

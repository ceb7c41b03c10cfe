#pragma once

#include "core/nodes/IndexableArrayNode.h"

// A list of numbers whose "out" gives the entry for the index being evaluated, or the smallest, the
// largest or the mean of all entries; an asker holding a list of numbers receives the whole list.
class ValueArrayNode : public IndexableArrayNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& manager);
};

#pragma once

#include "core/nodes/ShapeNode.h"

// A shape that shows another composition inside the one that holds it: its mesh holds the referenced
// composition as its first submesh, with that composition's frame as the submesh's clipping mask. Masks
// made of a reference clip to that frame.
class CompositionReference : public ShapeNode {
public:
    ~CompositionReference() override;
};

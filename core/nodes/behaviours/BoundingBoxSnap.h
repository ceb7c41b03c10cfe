#pragma once

#include "core/nodes/ElementNode.h"

// Gives the position of a chosen point of another shape's bounds (or of one of its children's, when
// evaluated per index), in the space of the node that asks for it.
class boundingBoxSnap : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void snapPoint(Var& out, InputManager& manager);
};

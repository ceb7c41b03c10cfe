#pragma once

#include "core/nodes/ElementNode.h"

// A point at the centre of each mesh of a connected shape, sized as the mesh's box, over the whole mesh
// tree or at one depth of it.
class meshDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

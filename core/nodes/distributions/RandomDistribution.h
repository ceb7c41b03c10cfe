#pragma once

#include "core/nodes/ElementNode.h"

// Seeded random points in a rectangle or an ellipse around the origin, thinned by a probability that a
// connected node may give per point, and optionally pushed apart from their nearest neighbours. Each
// candidate depends only on the seed, the shape, the size and its index, so a larger count adds points
// without moving the earlier ones.
class randomDistribution : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

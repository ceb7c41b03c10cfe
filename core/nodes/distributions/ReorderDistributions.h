#pragma once

#include "core/nodes/ElementNode.h"

class PointData;

// Point sets of another distribution put in a new order, the points themselves unmoved: sorted along
// an axis or by distance, or shuffled by seed.
class SortDistribution : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class shuffleDistribution : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

namespace distributions {

// The input's set pulled into out's, which is cleared first; null (and out untouched) when the node is
// disabled or out holds another type.
PointData* pullInputPoints(const ElementNode& node, Var& out, InputManager& manager, int inputId);

} // namespace distributions

#pragma once

#include "core/nodes/ElementNode.h"

#include <vector>

namespace orrery {
struct Path;
}

// Points taken from the outline of a connected shape: one at every path point, or one on every edge at
// a fraction along it; and one at a connected layer's position.
class shapePointDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class shapeEdgeDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class transformDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// n samples, as x then y, at even steps along the path's point sequence (control points included),
// interpolated between neighbouring points and wrapping from the last to the first.
std::vector<double> samplePathPoints(const orrery::Path& path, int n);

#pragma once

#include "core/nodes/ElementNode.h"

class InputManager;
class Var;

namespace orrery {
struct Path;
}

// The generators of the closed primitives drawn from formulas or two radii. The super ellipse and the
// super shape sample their outline densely, keep the significant samples and fit cubics through them.

class superEllipseNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class superShapeNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class ringEllipseNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class arcEllipseNode : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

namespace orrery {

void superEllipsePath(double radius, double push, bool bezier, int divisions, Path& path);
// Returns false, adding nothing, when every sample lies at the origin.
bool superShapePath(double radius, int m, double n1, double n2, double n3, double a, double b, Path& path);
double superformulaRadius(double theta, int m, double n1, double n2, double n3, double a, double b);
} // namespace orrery

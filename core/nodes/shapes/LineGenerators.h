#pragma once

#include "core/nodes/ElementNode.h"

class InputManager;
class Var;

// The generators of open lines, hosted by a basic line layer: each builds one open contour into the
// PolyMesh of its output "out", without style.
namespace lineGenerators {

class line : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class spiral : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

class bezier : public ElementNode {
public:
    void setup() override;
    void calcOut(Var& out, InputManager& in);
};

} // namespace lineGenerators

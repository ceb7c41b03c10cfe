#pragma once

#include "core/nodes/ElementNode.h"

namespace distributions {

// Passes on whatever its "input" holds or is connected to, so a point set made elsewhere (a script, a
// stored list) can feed every consumer of distributions.
class custom : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

} // namespace distributions

#pragma once

#include "core/nodes/ElementNode.h"

namespace orrery {

// The integer twin of blendFalloff: modes 0 to 5 add, take the smaller, take the larger, subtract,
// multiply and screen; any other mode multiplies up to 0 and screens above. Sums and products wrap
// around as 32-bit ints. With clamp the result is limited to 0..1.
int blendFalloffInt(int mode, int value, int accumulated, bool clamp);

} // namespace orrery

// Blends the outputs of the behaviours in its "behaviour" list into one value: each enabled entry's
// behaviour is pulled in list order, weighted and folded into an accumulator by the entry's blend mode,
// and the result is written as the asking attribute's type.
class mixerBehaviour : public ElementNode {
public:
    void setup() override;

private:
    void mix(Var& out, InputManager& manager);
};

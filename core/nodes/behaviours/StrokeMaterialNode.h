#pragma once

#include "core/nodes/ElementNode.h"

#include <utility>
#include <vector>

namespace orrery {

// The width profile of a taper as (position along the path 0..1, width where 100 is the full stroke):
// the start width, then with a double taper a full-width middle of middleLength percent around
// taperFrom percent (a single point when there is no middle length), then the end width.
std::vector<std::pair<double, double>> taperProfile(double startWidth, double endWidth, bool doubleTaper,
                                                    double taperFrom, double middleLength);

} // namespace orrery

// Builds the stroke that shapes connected to its "out" are outlined with: width, caps, joins,
// alignment, dashes, trims, tapers and the paint of the stroke with its shader layers. Always
// produced, whatever the hidden state.
class StrokeMaterialNode : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};

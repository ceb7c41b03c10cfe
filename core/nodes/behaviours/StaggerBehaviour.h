#pragma once

#include "core/nodes/BehaviourNode.h"
#include "core/nodes/behaviours/CountLimit.h"

// Spreads a value over the items of an indexed run: item i of n gets the graph at i / (n - 1), mapped
// into the minimum..maximum range, scaled by strength and shifted by the offset. Pulled into a list of
// numbers it fills the whole list at once.
class staggerBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void spread(Var& out, InputManager& manager);

    // A count from the evaluation chain sets the length of a list.
    orrery::CountLimit listLength{"stagger list entries", 4'000'000};
};

#pragma once

#include "core/nodes/BehaviourNode.h"

#include <string>

// Drives the asking attribute with "value" scaled by strength and falloffs plus "offset", reading its
// inputs "timeOffset" frames away from the time it is evaluated at; offsets of nested value behaviours
// add up. "value" stores a number by the asker's type, "value2" a pair, "value3" a triple.
class valueBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};

class value2Behaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};

class value3Behaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};

namespace orrery {

// The number of a custom modulate pattern for an item index: the pattern keeps only digits, commas,
// minus signs and points; its comma-separated tokens (empty ones included, none after a final comma)
// repeat over the indices, negative ones counting back from the end; a token that does not start with
// a number gives 0, as does an empty pattern.
double modulatePatternValue(const std::string& pattern, int index);

} // namespace orrery

// Drives the asking attribute from the index of the item being evaluated: the index modulo "value", a
// pass or fail value for whether it divides evenly, or a repeating custom list of numbers.
class modulateBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};

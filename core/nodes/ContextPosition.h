#pragma once

#include "core/values/Num.h"

#include <optional>

class InputManager;
class NodeBase;

// The position at which a node that depends on where it is used (a behaviour, a noise or a sampler) is
// being evaluated: that of the nearest other transform node in the chain of pulls, mapped by its scope
// and layout transforms in single precision. Empty outside any transform node's evaluation; an input
// that would depend on the evaluating node itself is left out.
std::optional<num2<double>> getContextPosition(InputManager& manager);

namespace BehaviourUtils {

// Makes the node's "out" dirty whenever the position or scope transform of a transform node that uses
// the node changes, following references through nodes of other kinds; a transform node whose position
// depends on "out" adds nothing.
void configurePositionListener(NodeBase* node);

} // namespace BehaviourUtils

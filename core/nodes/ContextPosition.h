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

// Where a behaviour is being evaluated: the position pushed for the item being evaluated, else the
// context position.
std::optional<num2<double>> evaluationPosition(InputManager& manager);

namespace BehaviourUtils {

// Makes the node's "out" dirty whenever the position or scope transform of a transform node that uses
// the node changes, following references through nodes of other kinds; a transform node whose position
// depends on "out" adds nothing.
void configurePositionListener(NodeBase* node);
// The same for the whole placement of those transform nodes: their position, scale, rotation, skew and
// scope transform, and with includeIs3d the 3D switch of drawable ones. Each attribute that would close a
// cycle is skipped on its own.
void configureTransformListener(NodeBase* node, bool includeIs3d);

} // namespace BehaviourUtils

#pragma once

#include "include/core/SkMatrix.h"

#include <optional>

class InputManager;
class NodeBase;

// The transform of the layer an evaluation runs for: node code and expressions ask for the placement of
// the nearest transform node up the chain of pulls that led to them.

// The first manager, from the given one along the chain of managers that continue their parent's
// context, whose node is a transform node other than the given node; null when there is none.
const InputManager* findTransformInputManager(const InputManager* manager, const NodeBase* node);

// That node's "transform", pulled through the given manager; empty when there is no such node, when it
// lacks "transform" or "globalTransform", or when its "globalTransform" depends on the evaluating node
// (its id or its default output), which would make the pull a cycle.
std::optional<SkMatrix> getContextTransform(const InputManager* manager);

// That node's "globalTransform", under the same conditions.
std::optional<SkMatrix> getContextGlobalTransform(const InputManager* manager);

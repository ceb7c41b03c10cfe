#pragma once

#include "core/nodes/AnimCurveLookup.h"

class Attribute;
class AnimationCurveNode;

// What drives an attribute: read-only queries on its input connections.
namespace orrery {

// The node on the attribute's input is an animation curve of any kind. The attribute must not be null.
bool isAttributeAnimated(Attribute* attribute);
// The attribute or one of its direct children is animated; false for null.
bool isAttributeOrChildrenAnimated(Attribute* attribute);
// The attribute or one of its direct children has an input connection from any node.
bool complexAttrHasInputConnection(Attribute* attribute);
} // namespace orrery

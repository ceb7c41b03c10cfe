#pragma once

#include "core/util/GradientData.h"

class Attribute;
class InputManager;

namespace orrery {

// The gradient of a list attribute whose rows each hold one stop: interpolation (int), position
// (double) and colour, by position. Stop values are pulled through the inputs, so connections,
// animation and expressions of the stops take effect; `invert` mirrors the positions. A row with
// fewer than three children ends the list; an attribute that is no list gives no stops.
GradientData MakeGradientDataExt(Attribute* attribute, const InputManager& inputManager, bool invert);
GradientData MakeGradientData(Attribute* attribute, const InputManager& inputManager);

// The same from the values stored in the stop attributes, without pulling.
GradientData MakeGradientData(Attribute* attribute);

} // namespace orrery

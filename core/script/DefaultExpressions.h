#pragma once

#include <string>

class Attribute;

namespace orrery {

// The JavaScript text that a new expression for the attribute starts with, by the type of its current
// value: a point for "double2" and "int2", a colour for "color", a path for "polyMesh"; empty otherwise.
std::string defaultExpressionForType(Attribute* attribute);

} // namespace orrery

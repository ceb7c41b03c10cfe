#pragma once

class Attribute;

namespace orrery {

// Whether the attribute may carry a numeric expression: its definition allows expressions and its
// type is a number, a numeric tuple or a colour.
bool attrTypeCheck(Attribute* attribute);

} // namespace orrery

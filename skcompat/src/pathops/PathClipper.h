#pragma once

#include "include/core/SkPath.h"

namespace skc {

// Which of the two operands' areas the result covers, as a truth table over
// (in one, in two): bit 0 for (1, 0), bit 1 for (0, 1), bit 2 for (1, 1). Outside both
// is always excluded; callers handle unbounded (inverse) results themselves.
enum class AreaRule { kNone = 0, kOneOnly = 1, kTwoOnly = 2, kBoth = 4 };

// Computes the area picked by rule from the non-inverse fills of one and two, with curves
// rebuilt from the operands, into result (even-odd; outer rings and holes run opposite
// ways, so the winding rule fills it the same). two may be null (an empty operand).
// False when the geometry cannot be processed.
bool clipPaths(const SkPath& one, const SkPath* two, int rule, SkPath* result);

} // namespace skc

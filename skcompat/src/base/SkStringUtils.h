#pragma once

#include "include/core/SkScalar.h"

class SkString;

namespace skc {

// Appends value as C++ source: "%.9g" with an 'f' suffix when it has a decimal point, or,
// as hex, "SkBits2Float(0x3f800000)" which round-trips exactly. Independent of the locale.
void appendScalar(SkString* str, SkScalar value, bool asHex);

} // namespace skc

#pragma once

#include "include/core/SkRefCnt.h"

#include <string>
#include <vector>

class SkPathEffect;

namespace orrery {

// The whole lengths of a dash pattern typed as comma-separated numbers ("10, 5"): blanks anywhere
// are dropped, each piece gives the signed integer it begins with, and pieces that begin with none,
// or whose number does not fit in 32 bits, are skipped.
std::vector<float> parseDash(std::string text);

// The parsed lengths, repeated once more when their count is odd so that dashes and gaps pair up.
std::vector<float> validateAndFixDashPattern(std::string text);

// The dash effect of the pattern, starting `offset` pattern lengths in; null for an empty pattern
// or one that cannot dash (a negative length, or all lengths zero).
sk_sp<SkPathEffect> dashPathEffect(std::string text, double offset);

} // namespace orrery

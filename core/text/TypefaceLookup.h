#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

#include <string>
#include <vector>

namespace orrery {

// The typeface of a family and style, as the font registry resolves it. Before the registry
// exists, the font manager's face of the family whose style name matches, else its face closest
// to the normal style.
sk_sp<SkTypeface> makeTypeface(const std::string& family, const std::string& style);

// "Arial" at weight 400, normal width, upright: made once per process and kept.
sk_sp<SkTypeface> LastResortEmergencyTypeface();

// Lato Regular as the first call finds it, kept for the rest of the run.
sk_sp<SkTypeface> SameOldSameOldTypefaceWhichByTheWayIsLatoRegular();

// Moves "Regular" (exactly) to the front, keeping the order of the other names.
void bringRegularToFront(std::vector<std::string>& names);

} // namespace orrery

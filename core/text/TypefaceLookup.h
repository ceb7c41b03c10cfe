#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

#include <string>

namespace orrery {

// The installed face of the family whose style name is styleName; else the family's closest face to
// the normal style; else the font manager's default typeface.
sk_sp<SkTypeface> makeTypeface(const std::string& family, const std::string& styleName);

} // namespace orrery

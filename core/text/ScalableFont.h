#pragma once

#include "include/core/SkFont.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

namespace orrery {

// A font whose outlines scale smoothly: no hinting, subpixel positioning, linear metrics,
// no baseline snapping, anti-aliased edging.
SkFont MakeScalableFont(sk_sp<SkTypeface> typeface, float size);

} // namespace orrery

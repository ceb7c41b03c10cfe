#pragma once

#include "include/core/SkFontStyle.h"

namespace skc {

// How well a face's style answers a requested one by CSS font matching (width first, then
// slant, then weight): the higher, the closer.
int styleMatchScore(const SkFontStyle& pattern, const SkFontStyle& style);

} // namespace skc

#pragma once

#include "include/core/SkFont.h"

#include <string>

namespace orrery {

// A font chosen by family and style name together with the skia font made from it (the
// typeface, possibly at other axis values, and the size).
struct NamedFont {
    std::string family;
    std::string style;
    SkFont font;
};

} // namespace orrery

#pragma once

#include "core/values/Color.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orrery {

// The colour a text names (a CSS colour keyword, written as one to three words) or encodes as
// hexadecimal digits with an optional "#": eight digits ARGB, six opaque RGB, three opaque RGB
// with each digit doubled. No value for anything else.
std::optional<Color> parseColor(std::string text);

// The ARGB value as eight upper-case hexadecimal digits without prefix. Leading zeros are kept: with
// fewer digits a colour whose alpha is below 16 would read back as another colour.
std::string colorToString(Color color);

// parseColor, or opaque black when the text gives no colour.
Color parseColorOrBlack(std::string text);

// The named-colour lookup behind parseColor.
std::optional<Color> colorFromName(const std::string& text);

// The text read as an unsigned hexadecimal number the way an input stream reads one; 0 when no
// digit can be read.
std::uint32_t stringToHex(const std::string& text);

} // namespace orrery

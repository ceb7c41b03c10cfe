#pragma once

#include "core/values/Color.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrery {

// The colour a text names (a CSS colour keyword, written as one to three words) or encodes as
// hexadecimal digits with an optional "#": eight digits ARGB, six opaque RGB, three opaque RGB
// with each digit doubled. No value for anything else.
std::optional<Color> parseColor(std::string text);

// parseColor, or opaque black when the text gives no colour.
Color parseColorOrBlack(std::string text);

// The named-colour lookup behind parseColor.
std::optional<Color> colorFromName(const std::string& text);

// The lower-case joined words of a colour name: one to three words between optional blanks, each
// word with at most one capital, first, the first word with at least one small letter, then an
// optional number that is ignored. No value for a text of any other shape.
std::optional<std::string> colorNameWords(const std::string& text);

// The text read as an unsigned hexadecimal number the way an input stream reads one; 0 when no
// digit can be read.
std::uint32_t stringToHex(const std::string& text);

// Upper-case hexadecimal digits without prefix or leading zeros ("0" for 0).
std::string hexToString(std::uint32_t value);

// The ARGB value as eight upper-case hexadecimal digits without prefix. Leading zeros are kept: with
// fewer digits a colour whose alpha is below 16 would read back as another colour.
std::string colorToString(Color color);

// "rgba(r,g,b,a)" with every channel from 0 to 255.
std::string colorToRGBAString(Color color);

// Writes colorToRGBAString of the colour.
std::ostream& operator<<(std::ostream& stream, Color color);

// The named colours as (name in words, "#rrggbb") pairs, in the order in which nearest-name
// searches prefer them where colours tie.
extern const std::vector<std::pair<std::string, std::string>> colorNameList;

} // namespace orrery

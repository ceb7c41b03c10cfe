#pragma once

#include <string>

class SkFont;

namespace orrery {

// The text, or a head of it followed by "..." when it is wider than `width` in the font.
// Texts of 20 code points or fewer are never shortened, and a shortened text keeps at
// least its first 19 characters.
std::string truncateUsingCharWidth(const std::string& text, const SkFont& font, float width);

} // namespace orrery

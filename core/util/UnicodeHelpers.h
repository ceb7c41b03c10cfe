#pragma once

#include <unicode/uversion.h>
#include <utf8cpp/utf8.h>

#include <cstdint>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

// Unicode helpers for UTF-8 text. Case mappings and character tests read exactly
// the bytes of the view they are given; ill-formed bytes read as U+FFFD there.
namespace orrery {

// Full case mappings in the default locale; lengths may change (ß becomes SS).
std::string toUpperUnicodeString(std::string_view text);
std::string toLowerUnicodeString(std::string_view text);

// Whether the first code point is a letter, or punctuation; false for empty text.
bool isAlphaUnicode(std::string_view text);
bool isPunctUnicode(std::string_view text);

// UTF-8 of `length` UTF-16 units from `start`; indices outside the text are pinned to it.
std::string subStringToUTF8(icu::UnicodeString text, int32_t start, int32_t length);
// The first or last n code points.
std::string frontToUTF8(icu::UnicodeString text, int32_t n);
std::string backToUTF8(icu::UnicodeString text, int32_t n);

// Moves by n code points, backwards for negative n (limit is then the text's start).
// Throws utf8::not_enough_room, utf8::invalid_utf8 or utf8::invalid_code_point when it
// runs off the text or meets ill-formed UTF-8.
template <typename Iterator> Iterator utf8_next(Iterator position, Iterator limit, int64_t n) {
    utf8::advance(position, n, limit);
    return position;
}

// Code points start..end (end excluded unless inclusive). Throws as utf8_next does for
// indices past the text.
std::string getUTF8Substring(std::string_view text, uint64_t start, uint64_t end, bool inclusive);

// Replaces each ill-formed sequence by U+FFFD; valid text is left untouched.
void sanitizeUTF8(std::string& text);

// The code points in an order fixed by the seed; ill-formed text comes back unchanged.
std::string shuffleUtf8String(const std::string& text, int32_t seed);

} // namespace orrery

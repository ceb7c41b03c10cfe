#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Character (grapheme) and word boundaries of UTF-8 text by ICU, as byte offsets. Two
// process-wide break iterators serve every call, so these are for one thread only; each is
// opened with the locale of its first call. Empty text, or an iterator that cannot be opened
// (retried next time), gives 0, false or nothing.
namespace orrery {

// The first code point is a letter or digit.
bool beginsWithAlnum(std::string_view text);
size_t navigateNextChar(std::string_view text, size_t i, const char* locale);
size_t navigatePrevChar(std::string_view text, size_t i, const char* locale);
// The character boundary at or before i; the length for i at or past the end.
size_t alignClosestChar(std::string_view text, size_t i, const char* locale);
size_t nextWordBoundary(std::string_view text, size_t i, const char* locale);
size_t prevWordBoundary(std::string_view text, size_t i, const char* locale);
// The end of the word at or after i (or the next word, from white space or punctuation).
size_t navigateNextWord(std::string_view text, size_t i, const char* locale);
// The start of the nearest word that starts before i.
size_t navigatePrevWord(std::string_view text, size_t i, const char* locale);
// Word segments that begin with a letter or digit.
size_t countWords(std::string_view text, const char* locale);
std::vector<size_t> getWordStarts(std::string_view text, const char* locale);
size_t countChars(std::string_view text, const char* locale);

} // namespace orrery

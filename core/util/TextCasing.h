#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Finding words and sentences of UTF-8 text and capitalising their first letters.
namespace orrery {

// A half-open range of a text.
struct SubstringRange {
    uint64_t start = 0;
    uint64_t end = 0;
};

// Byte ranges of the words between newlines, spaces, tabs and full stops; empty
// words are listed too, so the separators lie exactly in the gaps.
std::vector<SubstringRange> isolateWordPositions(std::string_view text);

// Whether the word, less one trailing punctuation mark other than an apostrophe,
// is one of the comma-separated exclusions (exactly, case significant).
bool isWordInExclusionString(std::string_view word, std::string_view exclusions);

// The text with the first letter of every word not excluded capitalised; separators
// between the ranges are kept.
std::string capitaliseWordsInString(const std::string& text, const std::vector<SubstringRange>& words,
                                    std::string_view exclusions);

// Appends the code-point ranges of the sentences: stretches of letters, white space and
// a few joining marks, ended by a terminator (or a newline when asked), a digit or any
// other character.
void extractSentences(std::string_view text, std::vector<SubstringRange>& sentences,
                      bool newlineEndsSentence);

// The text with the first letter of every sentence capitalised.
std::string applySentenceCase(std::string_view text, std::vector<SubstringRange>& sentences);

} // namespace orrery

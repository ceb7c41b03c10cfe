#pragma once

#include <cstddef>
#include <cstdint>

namespace orrery {

// On which line a position at a soft line break shows: Upstream keeps it at the end of the
// earlier line.
enum class TextAffinity : int32_t {
    Downstream = 0,
    Upstream = 1,
};

// A place in a text document: a paragraph and a byte offset into its UTF-8 text. Ordered by
// paragraph, then offset; the affinity takes no part in ordering or equality.
struct TextPosition {
    size_t index = 0;
    size_t paragraph = 0;
    TextAffinity affinity = TextAffinity::Downstream;

    bool operator==(const TextPosition& other) const {
        return index == other.index && paragraph == other.paragraph;
    }
    bool operator<(const TextPosition& other) const {
        return paragraph != other.paragraph ? paragraph < other.paragraph : index < other.index;
    }
};

enum class TextNavigation : int32_t {
    NextCharacter = 0,
    PreviousCharacter = 1,
    NextWord = 2,
    PreviousWord = 3,
    NextLine = 4,
    PreviousLine = 5,
    LineStart = 6,
    LineEnd = 7,
    ParagraphStart = 8,
    ParagraphEnd = 9,
    DocumentStart = 10,
    DocumentEnd = 11,
};

} // namespace orrery

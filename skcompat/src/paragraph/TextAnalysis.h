#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace skc {

// What ICU says of each byte of a paragraph's UTF-8 text: where code points and graphemes
// start, where lines may or must break, which code points are white space or controls, the
// bidi embedding level (paragraph left to right) and the matching UTF-16 index.
struct TextAnalysis {
    enum Flag : uint8_t {
        kCodePointStart = 1 << 0,
        kGraphemeStart = 1 << 1,
        kSoftLineBreakBefore = 1 << 2,
        kHardLineBreakBefore = 1 << 3,
        kWhitespace = 1 << 4,
        kControl = 1 << 5,
    };

    // One entry per byte and one for the end of the text.
    std::vector<uint8_t> flags;
    std::vector<size_t> utf16Index;
    // One entry per byte.
    std::vector<uint8_t> bidiLevels;

    bool has(size_t index, Flag flag) const { return (flags[index] & flag) != 0; }
};

// False for text that is not valid UTF-8 or that ICU cannot take.
bool analyzeText(std::string_view text, TextAnalysis* analysis);

} // namespace skc

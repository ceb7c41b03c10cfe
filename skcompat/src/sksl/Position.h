#pragma once

#include <algorithm>
#include <cstdint>

namespace skc::sksl {

// A range of the program text, [start, end) in bytes; what an error's caret line underlines.
struct Position {
    int32_t start = 0;
    int32_t end = 0;

    static Position Range(int32_t start, int32_t end) { return {start, end}; }
    // The range from the start of a to the end of b.
    static Position Span(Position a, Position b) { return {a.start, std::max(a.end, b.end)}; }
};

} // namespace skc::sksl

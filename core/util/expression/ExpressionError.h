#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orrery::expression {

// Where an expression went wrong and why, located the way users count: line and column from 1,
// counting line feeds only.
struct ExpressionError {
    int line = 1;
    int column = 1;
    std::string message;

    // The error at a byte position of the text; a position at or past its end reads as line 1,
    // column 1.
    static ExpressionError at(std::string_view text, std::size_t position, std::string message);

    // "L<line>:<column> <message>".
    std::string text() const;
};

} // namespace orrery::expression

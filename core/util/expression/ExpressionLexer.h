#pragma once

#include "core/util/expression/ExpressionError.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace orrery::expression {

enum class TokenKind {
    Number,
    Symbol,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    LeftParen,
    RightParen,
    LeftSquare,
    RightSquare,
    LeftBrace,
    RightBrace,
    Comma,
    Semicolon,
    Colon,
    Question,
    Assign,
    AddAssign,
    SubAssign,
    MulAssign,
    DivAssign,
    ModAssign,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    // Byte offset of the token's first character in the text.
    std::size_t position = 0;
    std::string_view text;
    double number = 0.0;
};

// Splits an expression into tokens, dropping blanks and comments ("//" and "#" to the end of the
// line, "/* ... */"). The list always ends with an End token placed at the end of the text.
std::optional<std::vector<Token>> tokenize(std::string_view text, ExpressionError& error);

} // namespace orrery::expression

#pragma once

#include "src/sksl/Token.h"

#include <string_view>

namespace skc::sksl {

// Splits program text into tokens, whitespace and comments included (the parser skips them).
class Lexer {
public:
    explicit Lexer(std::string_view text) : fText(text) {}

    Token next();

private:
    Token make(TokenKind kind, int32_t start) const { return {kind, start, fOffset - start}; }
    Token number(int32_t start);
    Token identifier(int32_t start);
    Token punctuation(int32_t start);
    char peek(int ahead = 0) const;

    std::string_view fText;
    int32_t fOffset = 0;
};

} // namespace skc::sksl

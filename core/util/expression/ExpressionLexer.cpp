#include "core/util/expression/ExpressionLexer.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace orrery::expression {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSymbolPart(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '.';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The operators, longest first so that ":=" wins over ":".
struct Operator {
    std::string_view text;
    TokenKind kind;
};
constexpr Operator kOperators[] = {
    {":=", TokenKind::Assign},    {"+=", TokenKind::AddAssign},    {"-=", TokenKind::SubAssign},
    {"*=", TokenKind::MulAssign}, {"/=", TokenKind::DivAssign},    {"%=", TokenKind::ModAssign},
    {"==", TokenKind::Equal},     {"!=", TokenKind::NotEqual},     {"<>", TokenKind::NotEqual},
    {"<=", TokenKind::LessEqual}, {">=", TokenKind::GreaterEqual}, {"+", TokenKind::Plus},
    {"-", TokenKind::Minus},      {"*", TokenKind::Star},          {"/", TokenKind::Slash},
    {"%", TokenKind::Percent},    {"^", TokenKind::Caret},         {"(", TokenKind::LeftParen},
    {")", TokenKind::RightParen}, {"[", TokenKind::LeftSquare},    {"]", TokenKind::RightSquare},
    {"{", TokenKind::LeftBrace},  {"}", TokenKind::RightBrace},    {",", TokenKind::Comma},
    {";", TokenKind::Semicolon},  {":", TokenKind::Colon},         {"?", TokenKind::Question},
    {"=", TokenKind::Equal},      {"<", TokenKind::Less},          {">", TokenKind::Greater},
};

// Length of the number at the start of the text: digits with at most one point, then an
// exponent only when digits follow the "e" (with an optional sign).
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double numberValue(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double is infinite; too small is zero.
        const std::size_t exponent = text.find_first_of("eE");
        const bool negativeExponent =
            exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
        return negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

} // namespace

std::optional<std::vector<Token>> tokenize(std::string_view text, ExpressionError& error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (isBlank(c)) {
            ++i;
        } else if (c == '#' || rest.starts_with("//")) {
            const std::size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (rest.starts_with("/*")) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                error = ExpressionError::at(text, i, "Unterminated comment");
                return std::nullopt;
            }
            i = end + 2;
        } else if (isDigit(c) || (c == '.' && rest.size() > 1 && isDigit(rest[1]))) {
            const std::size_t length = numberLength(rest);
            tokens.push_back(
                {TokenKind::Number, i, rest.substr(0, length), numberValue(rest.substr(0, length))});
            i += length;
        } else if (isLetter(c)) {
            std::size_t length = 1;
            while (length < rest.size() && isSymbolPart(rest[length]))
                ++length;
            // A name never ends with a point: trailing points are not part of it.
            while (rest[length - 1] == '.')
                --length;
            tokens.push_back({TokenKind::Symbol, i, rest.substr(0, length)});
            i += length;
        } else {
            const Operator* match = nullptr;
            for (const Operator& op : kOperators) {
                if (rest.starts_with(op.text)) {
                    match = &op;
                    break;
                }
            }
            if (!match) {
                const bool printable = c >= ' ' && c <= '~';
                error = ExpressionError::at(
                    text, i,
                    printable ? fmt::format("Invalid character '{}'", c)
                              : fmt::format("Invalid byte 0x{:02X}", static_cast<unsigned char>(c)));
                return std::nullopt;
            }
            tokens.push_back({match->kind, i, rest.substr(0, match->text.size())});
            i += match->text.size();
        }
    }
    tokens.push_back({TokenKind::End, text.size(), {}});
    return tokens;
}

} // namespace orrery::expression

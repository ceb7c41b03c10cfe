#include "src/sksl/Lexer.h"

#include <array>
#include <unordered_map>

namespace skc::sksl {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || isDigit(c);
}

const std::unordered_map<std::string_view, TokenKind>& keywords() {
    static const std::unordered_map<std::string_view, TokenKind> table = {
        {"true", TokenKind::kTrue},
        {"false", TokenKind::kFalse},
        {"if", TokenKind::kIf},
        {"else", TokenKind::kElse},
        {"for", TokenKind::kFor},
        {"while", TokenKind::kWhile},
        {"do", TokenKind::kDo},
        {"switch", TokenKind::kSwitch},
        {"case", TokenKind::kCase},
        {"default", TokenKind::kDefault},
        {"break", TokenKind::kBreak},
        {"continue", TokenKind::kContinue},
        {"discard", TokenKind::kDiscard},
        {"return", TokenKind::kReturn},
        {"in", TokenKind::kIn},
        {"out", TokenKind::kOut},
        {"inout", TokenKind::kInout},
        {"uniform", TokenKind::kUniform},
        {"const", TokenKind::kConst},
        {"flat", TokenKind::kFlat},
        {"noperspective", TokenKind::kNoperspective},
        {"inline", TokenKind::kInline},
        {"noinline", TokenKind::kNoinline},
        {"readonly", TokenKind::kReadonly},
        {"writeonly", TokenKind::kWriteonly},
        {"buffer", TokenKind::kBuffer},
        {"struct", TokenKind::kStruct},
        {"layout", TokenKind::kLayout},
        {"highp", TokenKind::kHighp},
        {"mediump", TokenKind::kMediump},
        {"lowp", TokenKind::kLowp},
        {"workgroup", TokenKind::kWorkgroup},
    };
    return table;
}

// GLSL's reserved words, which programs may not use as names. "input" is not among them: older
// programs name their child shader so.
bool isReserved(std::string_view word) {
    static const std::array<std::string_view, 105> kWords = {
        "attribute",
        "varying",
        "volatile",
        "double",
        "invariant",
        "dmat2",
        "dmat3",
        "dmat4",
        "dmat2x2",
        "dmat2x3",
        "dmat2x4",
        "dmat3x2",
        "dmat3x3",
        "dmat3x4",
        "dmat4x2",
        "dmat4x3",
        "dmat4x4",
        "dvec2",
        "dvec3",
        "dvec4",
        "precision",
        "sampler1D",
        "sampler3D",
        "samplerCube",
        "sampler1DShadow",
        "sampler2DShadow",
        "samplerCubeShadow",
        "sampler1DArray",
        "sampler2DArray",
        "sampler1DArrayShadow",
        "sampler2DArrayShadow",
        "isampler1D",
        "isampler2D",
        "isampler3D",
        "isamplerCube",
        "isampler1DArray",
        "isampler2DArray",
        "usampler1D",
        "usampler2D",
        "usampler3D",
        "usamplerCube",
        "usampler1DArray",
        "usampler2DArray",
        "sampler2DRectShadow",
        "isampler2DRect",
        "usampler2DRect",
        "samplerBuffer",
        "isamplerBuffer",
        "usamplerBuffer",
        "sampler2DMS",
        "isampler2DMS",
        "usampler2DMS",
        "sampler2DMSArray",
        "isampler2DMSArray",
        "usampler2DMSArray",
        "samplerCubeArray",
        "samplerCubeArrayShadow",
        "isamplerCubeArray",
        "usamplerCubeArray",
        "asm",
        "class",
        "union",
        "enum",
        "typedef",
        "template",
        "this",
        "goto",
        "public",
        "static",
        "extern",
        "external",
        "interface",
        "long",
        "fixed",
        "unsigned",
        "superp",
        "output",
        "hvec2",
        "hvec3",
        "hvec4",
        "fvec2",
        "fvec3",
        "fvec4",
        "sampler3DRect",
        "sizeof",
        "cast",
        "namespace",
        "using",
        "texture1D",
        "texture3D",
        "textureCube",
        "texture1DArray",
        "texture2DArray",
        "textureBuffer",
        "texture2DMS",
        "texture2DMSArray",
        "textureCubeArray",
        "itexture2D",
        "utexture2D",
        "samplerShadow",
        "isubpassInput",
        "usubpassInput",
        "isubpassInputMS",
        "usubpassInputMS",
        "packed",
    };
    for (std::string_view reserved : kWords) {
        if (word == reserved) {
            return true;
        }
    }
    if (word.starts_with("gl_") || word.starts_with("$")) {
        return true;
    }
    // Image types of every dimension: image2D, iimage3D, uimageCube...
    std::string_view rest = word;
    if (rest.starts_with("iimage") || rest.starts_with("uimage")) {
        rest.remove_prefix(1);
    }
    return rest.starts_with("image") && rest.size() > 5 &&
           (isDigit(rest[5]) || rest[5] == 'C' || rest[5] == 'B');
}

} // namespace

char Lexer::peek(int ahead) const {
    size_t at = static_cast<size_t>(fOffset) + ahead;
    return at < fText.size() ? fText[at] : '\0';
}

Token Lexer::next() {
    int32_t start = fOffset;
    if (static_cast<size_t>(fOffset) >= fText.size()) {
        return make(TokenKind::kEndOfFile, start);
    }
    char c = peek();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        while (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n') {
            ++fOffset;
        }
        return make(TokenKind::kWhitespace, start);
    }
    if (c == '/' && peek(1) == '/') {
        while (static_cast<size_t>(fOffset) < fText.size() && peek() != '\n') {
            ++fOffset;
        }
        return make(TokenKind::kLineComment, start);
    }
    if (c == '/' && peek(1) == '*') {
        fOffset += 2;
        while (static_cast<size_t>(fOffset) < fText.size()) {
            if (peek() == '*' && peek(1) == '/') {
                fOffset += 2;
                return make(TokenKind::kBlockComment, start);
            }
            ++fOffset;
        }
        // An unterminated comment ends the text where it starts.
        return {TokenKind::kEndOfFile, start, 0};
    }
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
        return this->number(start);
    }
    if (isIdentifierStart(c)) {
        return this->identifier(start);
    }
    if (c == '#') {
        ++fOffset;
        if (!isIdentifierStart(peek())) {
            return make(TokenKind::kInvalid, start);
        }
        while (isIdentifierPart(peek())) {
            ++fOffset;
        }
        return make(TokenKind::kDirective, start);
    }
    return this->punctuation(start);
}

Token Lexer::number(int32_t start) {
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
        fOffset += 2;
        if (!isHexDigit(peek())) {
            return make(TokenKind::kBadNumber, start);
        }
        while (isHexDigit(peek())) {
            ++fOffset;
        }
        if (peek() == 'u' || peek() == 'U') {
            ++fOffset;
        }
        return make(TokenKind::kIntLiteral, start);
    }
    bool isFloat = false;
    while (isDigit(peek())) {
        ++fOffset;
    }
    if (peek() == '.') {
        isFloat = true;
        ++fOffset;
        while (isDigit(peek())) {
            ++fOffset;
        }
    }
    if (peek() == 'e' || peek() == 'E') {
        isFloat = true;
        ++fOffset;
        if (peek() == '+' || peek() == '-') {
            ++fOffset;
        }
        if (!isDigit(peek())) {
            return make(TokenKind::kBadNumber, start);
        }
        while (isDigit(peek())) {
            ++fOffset;
        }
    }
    if (!isFloat && (peek() == 'u' || peek() == 'U')) {
        ++fOffset;
    }
    return make(isFloat ? TokenKind::kFloatLiteral : TokenKind::kIntLiteral, start);
}

Token Lexer::identifier(int32_t start) {
    while (isIdentifierPart(peek())) {
        ++fOffset;
    }
    std::string_view word = fText.substr(start, fOffset - start);
    const auto& table = keywords();
    if (auto it = table.find(word); it != table.end()) {
        return make(it->second, start);
    }
    return make(isReserved(word) ? TokenKind::kReserved : TokenKind::kIdentifier, start);
}

Token Lexer::punctuation(int32_t start) {
    struct Operator {
        std::string_view text;
        TokenKind kind;
    };
    // Longest first, so "<<=" wins over "<<" and "<".
    static constexpr Operator kOperators[] = {
        {"<<=", TokenKind::kShlEq},
        {">>=", TokenKind::kShrEq},
        {"++", TokenKind::kPlusPlus},
        {"--", TokenKind::kMinusMinus},
        {"<<", TokenKind::kShl},
        {">>", TokenKind::kShr},
        {"||", TokenKind::kLogicalOr},
        {"^^", TokenKind::kLogicalXor},
        {"&&", TokenKind::kLogicalAnd},
        {"==", TokenKind::kEqEq},
        {"!=", TokenKind::kNeq},
        {">=", TokenKind::kGtEq},
        {"<=", TokenKind::kLtEq},
        {"+=", TokenKind::kPlusEq},
        {"-=", TokenKind::kMinusEq},
        {"*=", TokenKind::kStarEq},
        {"/=", TokenKind::kSlashEq},
        {"%=", TokenKind::kPercentEq},
        {"|=", TokenKind::kBitwiseOrEq},
        {"^=", TokenKind::kBitwiseXorEq},
        {"&=", TokenKind::kBitwiseAndEq},
        {"(", TokenKind::kLParen},
        {")", TokenKind::kRParen},
        {"{", TokenKind::kLBrace},
        {"}", TokenKind::kRBrace},
        {"[", TokenKind::kLBracket},
        {"]", TokenKind::kRBracket},
        {".", TokenKind::kDot},
        {",", TokenKind::kComma},
        {"+", TokenKind::kPlus},
        {"-", TokenKind::kMinus},
        {"*", TokenKind::kStar},
        {"/", TokenKind::kSlash},
        {"%", TokenKind::kPercent},
        {"|", TokenKind::kBitwiseOr},
        {"^", TokenKind::kBitwiseXor},
        {"&", TokenKind::kBitwiseAnd},
        {"~", TokenKind::kBitwiseNot},
        {"!", TokenKind::kLogicalNot},
        {"?", TokenKind::kQuestion},
        {":", TokenKind::kColon},
        {"=", TokenKind::kEq},
        {">", TokenKind::kGt},
        {"<", TokenKind::kLt},
        {";", TokenKind::kSemicolon},
    };
    std::string_view rest = fText.substr(start);
    for (const Operator& op : kOperators) {
        if (rest.starts_with(op.text)) {
            fOffset += static_cast<int32_t>(op.text.size());
            return make(op.kind, start);
        }
    }
    // One byte, or a whole UTF-8 sequence, so the error quotes a character.
    ++fOffset;
    while (static_cast<size_t>(fOffset) < fText.size() &&
           (static_cast<unsigned char>(peek()) & 0xC0) == 0x80) {
        ++fOffset;
    }
    return make(TokenKind::kInvalid, start);
}

} // namespace skc::sksl

#pragma once

#include <cstdint>

namespace skc::sksl {

enum class TokenKind : uint8_t {
    kEndOfFile,
    kIdentifier,
    kIntLiteral,
    kFloatLiteral,
    kDirective,
    // A word the language keeps for itself (GLSL's reserved words); usable only to report it.
    kReserved,
    // Text no token starts with.
    kInvalid,
    // A number cut short ("1e", "0x"): no construct accepts it, and it is quoted as found.
    kBadNumber,
    kWhitespace,
    kLineComment,
    kBlockComment,

    kTrue,
    kFalse,
    kIf,
    kElse,
    kFor,
    kWhile,
    kDo,
    kSwitch,
    kCase,
    kDefault,
    kBreak,
    kContinue,
    kDiscard,
    kReturn,
    kIn,
    kOut,
    kInout,
    kUniform,
    kConst,
    kFlat,
    kNoperspective,
    kInline,
    kNoinline,
    kReadonly,
    kWriteonly,
    kBuffer,
    kStruct,
    kLayout,
    kHighp,
    kMediump,
    kLowp,
    kWorkgroup,

    kLParen,
    kRParen,
    kLBrace,
    kRBrace,
    kLBracket,
    kRBracket,
    kDot,
    kComma,
    kPlusPlus,
    kMinusMinus,
    kPlus,
    kMinus,
    kStar,
    kSlash,
    kPercent,
    kShl,
    kShr,
    kBitwiseOr,
    kBitwiseXor,
    kBitwiseAnd,
    kBitwiseNot,
    kLogicalOr,
    kLogicalXor,
    kLogicalAnd,
    kLogicalNot,
    kQuestion,
    kColon,
    kEq,
    kEqEq,
    kNeq,
    kGt,
    kLt,
    kGtEq,
    kLtEq,
    kPlusEq,
    kMinusEq,
    kStarEq,
    kSlashEq,
    kPercentEq,
    kShlEq,
    kShrEq,
    kBitwiseOrEq,
    kBitwiseXorEq,
    kBitwiseAndEq,
    kSemicolon,
};

// A token is a slice of the program text.
struct Token {
    TokenKind kind = TokenKind::kEndOfFile;
    int32_t offset = 0;
    int32_t length = 0;
};

} // namespace skc::sksl

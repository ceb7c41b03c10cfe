#pragma once

#include "src/sksl/IR.h"

#include <optional>
#include <string_view>
#include <vector>

namespace skc::sksl {

enum class IntrinsicKind : uint8_t {
    kRadians,
    kDegrees,
    kSin,
    kCos,
    kTan,
    kAsin,
    kAcos,
    kAtan,
    kAtan2,
    kPow,
    kExp,
    kLog,
    kExp2,
    kLog2,
    kSqrt,
    kInverseSqrt,
    kAbs,
    kSign,
    kFloor,
    kCeil,
    kFract,
    kMod,
    kMin,
    kMax,
    kClamp,
    kSaturate,
    kMix,
    kStep,
    kSmoothstep,
    kLength,
    kDistance,
    kDot,
    kCross,
    kNormalize,
    kFaceforward,
    kReflect,
    kRefract,
    kMatrixCompMult,
    kInverse,
    kLessThan,
    kLessThanEqual,
    kGreaterThan,
    kGreaterThanEqual,
    kEqual,
    kNotEqual,
    kAny,
    kAll,
    kNot,
    kUnpremul,
    kToLinearSrgb,
    kFromLinearSrgb,
};

const char* intrinsicName(IntrinsicKind kind);

// True when name is a built-in function of runtime effects.
bool isIntrinsicName(std::string_view name);

// skia's declaration text of a built-in of the later language level declared once; calling it
// is refused with that text whatever the arguments.
std::optional<std::string_view> unsupportedDeclaration(std::string_view name);

// Built-ins declared once, with one parameter: a call with another number of arguments is refused
// by its count, as a user function's would be.
bool isSingleDeclaration(std::string_view name);

struct IntrinsicMatch {
    IntrinsicKind kind;
    const Type* returnType;
    std::vector<const Type*> parameterTypes;
};

// The cheapest overload of the built-in function name for arguments of these types, or none.
std::optional<IntrinsicMatch> matchIntrinsic(std::string_view name,
                                             const std::vector<const Type*>& argumentTypes);

// The slots of an intrinsic applied to constant arguments (each given as its slots), or none when
// the result is not a plain value (an undefined operation is left to run time).
std::optional<std::vector<double>> foldIntrinsic(IntrinsicKind kind, const Type& returnType,
                                                 const std::vector<const Type*>& argumentTypes,
                                                 const std::vector<std::vector<double>>& arguments);

} // namespace skc::sksl

#include "src/sksl/Intrinsics.h"

#include "src/sksl/BuiltinTypes.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace skc::sksl {

namespace {

// A parameter or result shape of a built-in signature. Generic shapes take the signature's one
// component count N: G float scalar or vector, V float vector, M float square matrix, IV int
// vector, BV bool vector. The rest are fixed. Integer forms of the float functions (abs, min and
// the like) belong to the later language level, which runtime effects do not have.
enum class Shape : uint8_t { G, V, M, IV, BV, F, F3, F4, Bool };

struct Signature {
    IntrinsicKind kind;
    const char* name;
    Shape result;
    std::vector<Shape> params;
};

const std::vector<Signature>& signatures() {
    using K = IntrinsicKind;
    using S = Shape;
    static const std::vector<Signature> table = {
        {K::kRadians, "radians", S::G, {S::G}},
        {K::kDegrees, "degrees", S::G, {S::G}},
        {K::kSin, "sin", S::G, {S::G}},
        {K::kCos, "cos", S::G, {S::G}},
        {K::kTan, "tan", S::G, {S::G}},
        {K::kAsin, "asin", S::G, {S::G}},
        {K::kAcos, "acos", S::G, {S::G}},
        {K::kAtan2, "atan", S::G, {S::G, S::G}},
        {K::kAtan, "atan", S::G, {S::G}},
        {K::kPow, "pow", S::G, {S::G, S::G}},
        {K::kExp, "exp", S::G, {S::G}},
        {K::kLog, "log", S::G, {S::G}},
        {K::kExp2, "exp2", S::G, {S::G}},
        {K::kLog2, "log2", S::G, {S::G}},
        {K::kSqrt, "sqrt", S::G, {S::G}},
        {K::kInverseSqrt, "inversesqrt", S::G, {S::G}},
        {K::kAbs, "abs", S::G, {S::G}},
        {K::kSign, "sign", S::G, {S::G}},
        {K::kFloor, "floor", S::G, {S::G}},
        {K::kCeil, "ceil", S::G, {S::G}},
        {K::kFract, "fract", S::G, {S::G}},
        {K::kMod, "mod", S::G, {S::G, S::F}},
        {K::kMod, "mod", S::G, {S::G, S::G}},
        {K::kMin, "min", S::G, {S::G, S::F}},
        {K::kMin, "min", S::G, {S::G, S::G}},
        {K::kMax, "max", S::G, {S::G, S::F}},
        {K::kMax, "max", S::G, {S::G, S::G}},
        {K::kClamp, "clamp", S::G, {S::G, S::F, S::F}},
        {K::kClamp, "clamp", S::G, {S::G, S::G, S::G}},
        {K::kSaturate, "saturate", S::G, {S::G}},
        {K::kMix, "mix", S::G, {S::G, S::G, S::F}},
        {K::kMix, "mix", S::G, {S::G, S::G, S::G}},
        {K::kStep, "step", S::G, {S::F, S::G}},
        {K::kStep, "step", S::G, {S::G, S::G}},
        {K::kSmoothstep, "smoothstep", S::G, {S::F, S::F, S::G}},
        {K::kSmoothstep, "smoothstep", S::G, {S::G, S::G, S::G}},
        {K::kLength, "length", S::F, {S::G}},
        {K::kDistance, "distance", S::F, {S::G, S::G}},
        {K::kDot, "dot", S::F, {S::G, S::G}},
        {K::kCross, "cross", S::F3, {S::F3, S::F3}},
        {K::kNormalize, "normalize", S::G, {S::G}},
        {K::kFaceforward, "faceforward", S::G, {S::G, S::G, S::G}},
        {K::kReflect, "reflect", S::G, {S::G, S::G}},
        {K::kRefract, "refract", S::G, {S::G, S::G, S::F}},
        {K::kMatrixCompMult, "matrixCompMult", S::M, {S::M, S::M}},
        {K::kInverse, "inverse", S::M, {S::M}},
        {K::kLessThan, "lessThan", S::BV, {S::V, S::V}},
        {K::kLessThan, "lessThan", S::BV, {S::IV, S::IV}},
        {K::kLessThanEqual, "lessThanEqual", S::BV, {S::V, S::V}},
        {K::kLessThanEqual, "lessThanEqual", S::BV, {S::IV, S::IV}},
        {K::kGreaterThan, "greaterThan", S::BV, {S::V, S::V}},
        {K::kGreaterThan, "greaterThan", S::BV, {S::IV, S::IV}},
        {K::kGreaterThanEqual, "greaterThanEqual", S::BV, {S::V, S::V}},
        {K::kGreaterThanEqual, "greaterThanEqual", S::BV, {S::IV, S::IV}},
        {K::kEqual, "equal", S::BV, {S::V, S::V}},
        {K::kEqual, "equal", S::BV, {S::IV, S::IV}},
        {K::kEqual, "equal", S::BV, {S::BV, S::BV}},
        {K::kNotEqual, "notEqual", S::BV, {S::V, S::V}},
        {K::kNotEqual, "notEqual", S::BV, {S::IV, S::IV}},
        {K::kNotEqual, "notEqual", S::BV, {S::BV, S::BV}},
        {K::kAny, "any", S::Bool, {S::BV}},
        {K::kAll, "all", S::Bool, {S::BV}},
        {K::kNot, "not", S::BV, {S::BV}},
        {K::kUnpremul, "unpremul", S::F4, {S::F4}},
        {K::kToLinearSrgb, "toLinearSrgb", S::F3, {S::F3}},
        {K::kFromLinearSrgb, "fromLinearSrgb", S::F3, {S::F3}},
    };
    return table;
}

bool usesFloat(Shape s) {
    return s == Shape::G || s == Shape::V || s == Shape::M || s == Shape::F || s == Shape::F3 ||
           s == Shape::F4;
}

// The concrete type of a shape for component count n, with float shapes in float or half.
const Type* concrete(Shape s, int n, bool half) {
    const BuiltinTypes& t = BuiltinTypes::Get();
    const Type& f = half ? *t.fHalf : *t.fFloat;
    switch (s) {
    case Shape::G:
    case Shape::V:
        return &t.vector(f, n);
    case Shape::M:
        return &t.matrix(f, n, n);
    case Shape::IV:
        return &t.vector(*t.fInt, n);
    case Shape::BV:
        return &t.vector(*t.fBool, n);
    case Shape::F:
        return &f;
    case Shape::F3:
        return &t.vector(f, 3);
    case Shape::F4:
        return &t.vector(f, 4);
    case Shape::Bool:
        return t.fBool;
    }
    return nullptr;
}

// Component counts a signature may take: 1-4, 2-4 when a shape must be a vector or matrix, or just
// one when nothing is generic.
void countRange(const Signature& sig, int* lo, int* hi) {
    bool generic = false;
    bool vectorOnly = false;
    auto look = [&](Shape s) {
        if (s == Shape::G) {
            generic = true;
        }
        if (s == Shape::V || s == Shape::M || s == Shape::IV || s == Shape::BV) {
            generic = true;
            vectorOnly = true;
        }
    };
    look(sig.result);
    for (Shape s : sig.params) {
        look(s);
    }
    *lo = !generic ? 1 : (vectorOnly ? 2 : 1);
    *hi = !generic ? 1 : 4;
}

} // namespace

const char* intrinsicName(IntrinsicKind kind) {
    for (const Signature& sig : signatures()) {
        if (sig.kind == kind) {
            return sig.name;
        }
    }
    return "";
}

bool isIntrinsicName(std::string_view name) {
    for (const Signature& sig : signatures()) {
        if (name == sig.name) {
            return true;
        }
    }
    // Functions of the later language level: known, but no call of them matches in runtime effects.
    static constexpr std::string_view kLaterLevel[] = {
        "sinh",           "cosh",
        "tanh",           "asinh",
        "acosh",          "atanh",
        "round",          "roundEven",
        "trunc",          "modf",
        "isnan",          "isinf",
        "floatBitsToInt", "floatBitsToUint",
        "intBitsToFloat", "uintBitsToFloat",
        "packUnorm2x16",  "unpackUnorm2x16",
        "outerProduct",   "transpose",
        "determinant",    "dFdx",
        "dFdy",           "fwidth",
    };
    for (std::string_view later : kLaterLevel) {
        if (name == later) {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> unsupportedDeclaration(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kDeclarations[] = {
        {"floatBitsToInt", "$es3 $pure $genIType floatBitsToInt($genType )"},
        {"floatBitsToUint", "$es3 $pure $genUType floatBitsToUint($genType )"},
        {"intBitsToFloat", "$es3 $pure $genType intBitsToFloat($genIType )"},
        {"uintBitsToFloat", "$es3 $pure $genType uintBitsToFloat($genUType )"},
        {"packUnorm2x16", "$es3 $pure uint packUnorm2x16(float2 )"},
        {"unpackUnorm2x16", "$es3 $pure float2 unpackUnorm2x16(uint )"},
    };
    for (const auto& [n, declaration] : kDeclarations) {
        if (n == name) {
            return declaration;
        }
    }
    return std::nullopt;
}

bool isSingleDeclaration(std::string_view name) {
    return name == "any" || name == "all" || name == "not" || name == "toLinearSrgb" ||
           name == "fromLinearSrgb";
}

std::optional<IntrinsicMatch> matchIntrinsic(std::string_view name,
                                             const std::vector<const Type*>& argumentTypes) {
    std::optional<IntrinsicMatch> best;
    CoercionCost bestCost = CoercionCost::Impossible();
    // Float signatures, then their half twins, so equal costs prefer float.
    for (bool half : {false, true}) {
        for (const Signature& sig : signatures()) {
            if (name != sig.name || sig.params.size() != argumentTypes.size()) {
                continue;
            }
            bool floaty = usesFloat(sig.result);
            for (Shape s : sig.params) {
                floaty = floaty || usesFloat(s);
            }
            if (half && !floaty) {
                continue;
            }
            int lo, hi;
            countRange(sig, &lo, &hi);
            for (int n = lo; n <= hi; ++n) {
                CoercionCost cost = CoercionCost::Free();
                std::vector<const Type*> params;
                for (size_t i = 0; i < sig.params.size(); ++i) {
                    const Type* p = concrete(sig.params[i], n, half);
                    params.push_back(p);
                    cost = cost + argumentTypes[i]->coercionCost(*p);
                }
                if (cost.isPossible() && (!best || cost < bestCost)) {
                    best = IntrinsicMatch{sig.kind, concrete(sig.result, n, half), std::move(params)};
                    bestCost = cost;
                }
            }
        }
    }
    return best;
}

namespace {

double roundToFloat(double v) {
    return static_cast<double>(static_cast<float>(v));
}

bool allFinite(const std::vector<double>& v) {
    for (double d : v) {
        if (!std::isfinite(d)) {
            return false;
        }
    }
    return true;
}

// The i-th slot of an argument, a scalar argument standing for every slot.
double at(const std::vector<double>& arg, size_t i) {
    return arg.size() == 1 ? arg[0] : arg[i];
}

using Unary = double (*)(double);

std::vector<double> mapUnary(const std::vector<double>& a, Unary f) {
    std::vector<double> out(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        out[i] = f(a[i]);
    }
    return out;
}

double determinant(const std::vector<double>& m, int n) {
    if (n == 2) {
        return m[0] * m[3] - m[1] * m[2];
    }
    if (n == 3) {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) +
               m[6] * (m[1] * m[5] - m[2] * m[4]);
    }
    double det = 0;
    for (int c = 0; c < 4; ++c) {
        std::vector<double> minor;
        for (int cc = 1; cc < 4; ++cc) {
            for (int r = 0; r < 4; ++r) {
                if (r != c) {
                    minor.push_back(m[cc * 4 + r]);
                }
            }
        }
        det += (c % 2 ? -1 : 1) * m[c] * determinant(minor, 3);
    }
    return det;
}

std::optional<std::vector<double>> invert(const std::vector<double>& m, int n) {
    double det = determinant(m, n);
    if (det == 0) {
        return std::nullopt;
    }
    // Adjugate by cofactors; the sizes are tiny.
    std::vector<double> out(n * n);
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            std::vector<double> minor;
            for (int cc = 0; cc < n; ++cc) {
                for (int rr = 0; rr < n; ++rr) {
                    if (cc != c && rr != r) {
                        minor.push_back(m[cc * n + rr]);
                    }
                }
            }
            double cof = n == 2 ? minor[0] : determinant(minor, n - 1);
            // inverse[r][c] (column r, row c) = cofactor(c, r) / det.
            out[r * n + c] = ((c + r) % 2 ? -cof : cof) / det;
        }
    }
    return out;
}

} // namespace

std::optional<std::vector<double>> foldIntrinsic(IntrinsicKind kind, const Type& returnType,
                                                 const std::vector<const Type*>& argumentTypes,
                                                 const std::vector<std::vector<double>>& args) {
    using K = IntrinsicKind;
    const size_t n = args.empty() ? 0 : args[0].size();
    std::vector<double> out;
    auto each = [&](size_t count, auto f) {
        out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            out[i] = f(i);
        }
    };
    switch (kind) {
    case K::kRadians:
        out = mapUnary(args[0], [](double x) { return x * 0.017453292519943295; });
        break;
    case K::kDegrees:
        out = mapUnary(args[0], [](double x) { return x * 57.29577951308232; });
        break;
    case K::kSin:
        out = mapUnary(args[0], [](double x) { return std::sin(x); });
        break;
    case K::kCos:
        out = mapUnary(args[0], [](double x) { return std::cos(x); });
        break;
    case K::kTan:
        out = mapUnary(args[0], [](double x) { return std::tan(x); });
        break;
    case K::kAsin:
        out = mapUnary(args[0], [](double x) { return std::asin(x); });
        break;
    case K::kAcos:
        out = mapUnary(args[0], [](double x) { return std::acos(x); });
        break;
    case K::kAtan:
        out = mapUnary(args[0], [](double x) { return std::atan(x); });
        break;
    case K::kAtan2:
        each(n, [&](size_t i) { return std::atan2(args[0][i], args[1][i]); });
        break;
    case K::kPow:
        each(n, [&](size_t i) { return std::pow(args[0][i], args[1][i]); });
        break;
    case K::kExp:
        out = mapUnary(args[0], [](double x) { return std::exp(x); });
        break;
    case K::kLog:
        out = mapUnary(args[0], [](double x) { return std::log(x); });
        break;
    case K::kExp2:
        out = mapUnary(args[0], [](double x) { return std::exp2(x); });
        break;
    case K::kLog2:
        out = mapUnary(args[0], [](double x) { return std::log2(x); });
        break;
    case K::kSqrt:
        out = mapUnary(args[0], [](double x) { return std::sqrt(x); });
        break;
    case K::kInverseSqrt:
        out = mapUnary(args[0], [](double x) { return 1 / std::sqrt(x); });
        break;
    case K::kAbs:
        out = mapUnary(args[0], [](double x) { return std::fabs(x); });
        break;
    case K::kSign:
        out = mapUnary(args[0], [](double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); });
        break;
    case K::kFloor:
        out = mapUnary(args[0], [](double x) { return std::floor(x); });
        break;
    case K::kCeil:
        out = mapUnary(args[0], [](double x) { return std::ceil(x); });
        break;
    case K::kFract:
        out = mapUnary(args[0], [](double x) { return x - std::floor(x); });
        break;
    case K::kMod:
        each(n, [&](size_t i) {
            double y = at(args[1], i);
            return args[0][i] - y * std::floor(args[0][i] / y);
        });
        break;
    case K::kMin:
        each(n, [&](size_t i) { return std::min(args[0][i], at(args[1], i)); });
        break;
    case K::kMax:
        each(n, [&](size_t i) { return std::max(args[0][i], at(args[1], i)); });
        break;
    case K::kClamp:
        each(n, [&](size_t i) { return std::min(std::max(args[0][i], at(args[1], i)), at(args[2], i)); });
        break;
    case K::kSaturate:
        out = mapUnary(args[0], [](double x) { return std::min(std::max(x, 0.0), 1.0); });
        break;
    case K::kMix:
        each(n, [&](size_t i) { return args[0][i] + (args[1][i] - args[0][i]) * at(args[2], i); });
        break;
    case K::kStep:
        each(args[1].size(), [&](size_t i) { return args[1][i] < at(args[0], i) ? 0.0 : 1.0; });
        break;
    case K::kSmoothstep:
        each(args[2].size(), [&](size_t i) {
            double e0 = at(args[0], i);
            double e1 = at(args[1], i);
            double t = std::min(std::max((args[2][i] - e0) / (e1 - e0), 0.0), 1.0);
            return t * t * (3 - 2 * t);
        });
        break;
    case K::kLength:
    case K::kDistance:
    case K::kDot:
    case K::kNormalize: {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            double a = args[0][i];
            double b = kind == K::kDot ? args[1][i] : a;
            if (kind == K::kDistance) {
                a = b = args[0][i] - args[1][i];
            }
            sum += a * b;
        }
        if (kind == K::kDot) {
            out = {sum};
        } else if (kind == K::kNormalize) {
            double len = std::sqrt(sum);
            out = mapUnary(args[0], [](double x) { return x; });
            for (double& v : out) {
                v /= len;
            }
        } else {
            out = {std::sqrt(sum)};
        }
        break;
    }
    case K::kCross: {
        const auto& a = args[0];
        const auto& b = args[1];
        out = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        break;
    }
    case K::kMatrixCompMult:
        each(n, [&](size_t i) { return args[0][i] * args[1][i]; });
        break;
    case K::kInverse: {
        auto inv = invert(args[0], argumentTypes[0]->columns());
        if (!inv) {
            return std::nullopt;
        }
        out = *inv;
        break;
    }
    case K::kLessThan:
        each(n, [&](size_t i) { return args[0][i] < args[1][i] ? 1.0 : 0.0; });
        break;
    case K::kLessThanEqual:
        each(n, [&](size_t i) { return args[0][i] <= args[1][i] ? 1.0 : 0.0; });
        break;
    case K::kGreaterThan:
        each(n, [&](size_t i) { return args[0][i] > args[1][i] ? 1.0 : 0.0; });
        break;
    case K::kGreaterThanEqual:
        each(n, [&](size_t i) { return args[0][i] >= args[1][i] ? 1.0 : 0.0; });
        break;
    case K::kEqual:
        each(n, [&](size_t i) { return args[0][i] == args[1][i] ? 1.0 : 0.0; });
        break;
    case K::kNotEqual:
        each(n, [&](size_t i) { return args[0][i] != args[1][i] ? 1.0 : 0.0; });
        break;
    case K::kAny: {
        double any = 0;
        for (double v : args[0]) {
            any = v != 0 ? 1 : any;
        }
        out = {any};
        break;
    }
    case K::kAll: {
        double all = 1;
        for (double v : args[0]) {
            all = v == 0 ? 0 : all;
        }
        out = {all};
        break;
    }
    case K::kNot:
        out = mapUnary(args[0], [](double x) { return x == 0 ? 1.0 : 0.0; });
        break;
    case K::kFaceforward:
    case K::kReflect:
    case K::kRefract:
    case K::kUnpremul:
    case K::kToLinearSrgb:
    case K::kFromLinearSrgb:
        // Left to run time; programs rarely apply these to constants.
        return std::nullopt;
    }
    if (returnType.componentType().isFloat()) {
        // A float result that overflows or is undefined stays for run time to compute.
        if (!allFinite(out)) {
            return std::nullopt;
        }
        for (double& v : out) {
            v = roundToFloat(v);
        }
    }
    return out;
}

} // namespace skc::sksl

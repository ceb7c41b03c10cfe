#pragma once

// The evaluator's instruction loop over native vectors of V (4 or 8 floats): a slot's kLanes floats
// are kLanes / width vectors side by side. Included by the evaluator's translation units only, each
// compiling it for one instruction set; everything here has internal linkage.

#include "src/sksl/ByteCode.h"
#include "src/sksl/Evaluator.h"
#include "src/sksl/VectorMath.h"

#include <algorithm>
#include <cstring>

namespace skc::sksl {
namespace {

// Every instruction in the order of Op, for the kernel's table of handlers (checked below).
// clang-format off
#define SKC_BINARY_OPS(NAME) X(NAME##VV) X(NAME##VS) X(NAME##SV)
#define SKC_ALL_OPS \
    SKC_BINARY_OPS(kAddF) SKC_BINARY_OPS(kSubF) SKC_BINARY_OPS(kMulF) SKC_BINARY_OPS(kDivF) \
    SKC_BINARY_OPS(kMinF) SKC_BINARY_OPS(kMaxF) SKC_BINARY_OPS(kModF) SKC_BINARY_OPS(kPowF) \
    SKC_BINARY_OPS(kAtan2F) SKC_BINARY_OPS(kStepF) SKC_BINARY_OPS(kAddI) SKC_BINARY_OPS(kSubI) \
    SKC_BINARY_OPS(kMulI) SKC_BINARY_OPS(kDivI) \
    SKC_BINARY_OPS(kEqF) SKC_BINARY_OPS(kNeF) SKC_BINARY_OPS(kLtF) SKC_BINARY_OPS(kLeF) \
    SKC_BINARY_OPS(kEqI) SKC_BINARY_OPS(kNeI) SKC_BINARY_OPS(kLtI) SKC_BINARY_OPS(kLeI) \
    SKC_BINARY_OPS(kAnd) SKC_BINARY_OPS(kOr) SKC_BINARY_OPS(kXor) X(kNegF) X(kAbsF) X(kSignF) X(kFloorF) \
    X(kCeilF) X(kFractF) X(kSqrtF) X(kInverseSqrtF) X(kSinF) X(kCosF) X(kTanF) X(kAsinF) X(kAcosF) \
    X(kAtanF) X(kExpF) X(kExp2F) X(kLogF) X(kLog2F) X(kSaturateF) X(kNegI) X(kNot) \
    X(kFloatToInt) X(kIntToFloat) X(kMaskToFloat) X(kMaskToInt) X(kFloatToMask) X(kIntToMask) X(kSelect) \
    X(kMix) X(kClampF) X(kSmoothstep) X(kMulAdd) X(kDot) X(kMatrixMultiply) X(kInverse) \
    X(kCopy) X(kCopyMasked) X(kSplat) X(kZero) X(kSwizzle) X(kSwizzleStoreMasked) X(kLoadIndexed) \
    X(kStoreIndexed) X(kStoreIndexedMasked) X(kJump) X(kBranchIfNone) X(kBranchIfFalse) X(kLoopInit) \
    X(kLoopNext) X(kEvalShader) X(kEvalColorFilter) X(kEvalBlender) X(kUnpremul) X(kToLinearSrgb) \
    X(kFromLinearSrgb) X(kEnd)
// clang-format on

#define X(NAME) Op::NAME,
constexpr Op kOpOrder[] = {SKC_ALL_OPS};
#undef X

constexpr bool opsInOrder() {
    int i = 0;
    for (Op op : kOpOrder) {
        if (static_cast<int>(op) != i++) {
            return false;
        }
    }
    return i == static_cast<int>(Op::kEnd) + 1;
}
static_assert(opsInOrder(), "the kernel's list of instructions must follow Op");

template <typename V> struct Kernel {
    using I = vmath::IntOf<V>;
    using U = vmath::UintOf<V>;
    static constexpr int kWidth = sizeof(V) / sizeof(float);
    static constexpr int kParts = kLanes / kWidth;
    static_assert(kParts * kWidth == kLanes);

    // Integer arithmetic wraps, as the language's 32-bit ints do, without C++ overflow.
    static I addI(I a, I b) { return (I)((U)a + (U)b); }
    static I subI(I a, I b) { return (I)((U)a - (U)b); }
    static I mulI(I a, I b) { return (I)((U)a * (U)b); }

    // skia divides by -1 where the divisor is 0 (so x / 0 = -x); INT_MIN / -1 wraps to INT_MIN.
    static I divI(I a, I b) {
        I negate = (b == 0) | (b == -1);
        I safe = vmath::selectI(negate, I{} + 1, b);
        I q = a / safe;
        return vmath::selectI(negate, subI(I{}, a), q);
    }


    static V modF(V x, V y) { return x - y * vmath::floor(x / y); }

    static V smoothstep(V e0, V e1, V x) {
        V t = vmath::min(vmath::max((x - e0) / (e1 - e0), V{}), vmath::splat<V>(1));
        return t * t * (3.0f - 2.0f * t);
    }

    static bool anyLane(const V* mask) {
        I m = (I)mask[0];
        for (int p = 1; p < kParts; ++p) {
            m |= (I)mask[p];
        }
#if defined(__AVX__) || defined(SKC_SKSL_AVX2)
        if constexpr (kWidth == 8) {
            return _mm256_movemask_ps((__m256)m) != 0;
        }
#endif
#if defined(__SSE2__)
        if constexpr (kWidth == 4) {
            return _mm_movemask_ps((__m128)m) != 0;
        }
#endif
        int32_t any = 0;
        for (int i = 0; i < kWidth; ++i) {
            any |= m[i];
        }
        return any != 0;
    }

    // sRGB's transfer curve and its inverse, extended to negative values by symmetry.
    static V toLinear(V c) {
        V a = vmath::abs(c);
        V lin = vmath::select(a <= 0.04045f, a * (1.0f / 12.92f),
                              vmath::pow((a + 0.055f) * (1.0f / 1.055f), vmath::splat<V>(2.4f)));
        return vmath::select(c < 0.0f, -lin, lin);
    }

    static V fromLinear(V c) {
        V a = vmath::abs(c);
        V enc = vmath::select(a <= 0.0031308f, a * 12.92f,
                              1.055f * vmath::pow(a, vmath::splat<V>(1.0f / 2.4f)) - 0.055f);
        return vmath::select(c < 0.0f, -enc, enc);
    }

    // Inverts one part of an n x n matrix whose entries lie kParts vectors apart.
    static void invert(V* out, const V* in, int n) {
        V a[16];
        V d[16];
        for (int k = 0; k < n * n; ++k) {
            a[k] = in[k * kParts];
        }
        if (n == 2) {
            V inv = 1.0f / (a[0] * a[3] - a[1] * a[2]);
            d[0] = a[3] * inv;
            d[1] = -a[1] * inv;
            d[2] = -a[2] * inv;
            d[3] = a[0] * inv;
        } else if (n == 3) {
            V a00 = a[0], a01 = a[1], a02 = a[2], a10 = a[3], a11 = a[4], a12 = a[5], a20 = a[6], a21 = a[7],
              a22 = a[8];
            V b01 = a22 * a11 - a12 * a21;
            V b11 = -a22 * a10 + a12 * a20;
            V b21 = a21 * a10 - a11 * a20;
            V inv = 1.0f / (a00 * b01 + a01 * b11 + a02 * b21);
            d[0] = b01 * inv;
            d[1] = (-a22 * a01 + a02 * a21) * inv;
            d[2] = (a12 * a01 - a02 * a11) * inv;
            d[3] = b11 * inv;
            d[4] = (a22 * a00 - a02 * a20) * inv;
            d[5] = (-a12 * a00 + a02 * a10) * inv;
            d[6] = b21 * inv;
            d[7] = (-a21 * a00 + a01 * a20) * inv;
            d[8] = (a11 * a00 - a01 * a10) * inv;
        } else {
            V a00 = a[0], a01 = a[1], a02 = a[2], a03 = a[3], a10 = a[4], a11 = a[5], a12 = a[6], a13 = a[7];
            V a20 = a[8], a21 = a[9], a22 = a[10], a23 = a[11], a30 = a[12], a31 = a[13], a32 = a[14],
              a33 = a[15];
            V b00 = a00 * a11 - a01 * a10, b01 = a00 * a12 - a02 * a10, b02 = a00 * a13 - a03 * a10;
            V b03 = a01 * a12 - a02 * a11, b04 = a01 * a13 - a03 * a11, b05 = a02 * a13 - a03 * a12;
            V b06 = a20 * a31 - a21 * a30, b07 = a20 * a32 - a22 * a30, b08 = a20 * a33 - a23 * a30;
            V b09 = a21 * a32 - a22 * a31, b10 = a21 * a33 - a23 * a31, b11 = a22 * a33 - a23 * a32;
            V inv = 1.0f / (b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06);
            d[0] = (a11 * b11 - a12 * b10 + a13 * b09) * inv;
            d[1] = (a02 * b10 - a01 * b11 - a03 * b09) * inv;
            d[2] = (a31 * b05 - a32 * b04 + a33 * b03) * inv;
            d[3] = (a22 * b04 - a21 * b05 - a23 * b03) * inv;
            d[4] = (a12 * b08 - a10 * b11 - a13 * b07) * inv;
            d[5] = (a00 * b11 - a02 * b08 + a03 * b07) * inv;
            d[6] = (a32 * b02 - a30 * b05 - a33 * b01) * inv;
            d[7] = (a20 * b05 - a22 * b02 + a23 * b01) * inv;
            d[8] = (a10 * b10 - a11 * b08 + a13 * b06) * inv;
            d[9] = (a01 * b08 - a00 * b10 - a03 * b06) * inv;
            d[10] = (a30 * b04 - a31 * b02 + a33 * b00) * inv;
            d[11] = (a21 * b02 - a20 * b04 - a23 * b00) * inv;
            d[12] = (a11 * b07 - a10 * b09 - a12 * b06) * inv;
            d[13] = (a00 * b09 - a01 * b07 + a02 * b06) * inv;
            d[14] = (a31 * b01 - a30 * b03 - a32 * b00) * inv;
            d[15] = (a20 * b03 - a21 * b01 + a22 * b00) * inv;
        }
        for (int k = 0; k < n * n; ++k) {
            out[k * kParts] = d[k];
        }
    }

    // The first lane of a slot as an int: indices and uniform conditions are the same in every lane.
    static int32_t firstLane(const V* slot) {
        return ((I)slot[0])[0];
    }

    static void run(const ByteCode& bytecode, float* slots, int32_t* counters, ChildSampler* children) {
        V* const s = reinterpret_cast<V*>(slots);
        const Instruction* const code = bytecode.code.data();
        for (int p = 0; p < kParts; ++p) {
            s[ByteCode::kExecSlot * kParts + p] = (V)(I{} - 1);
        }
        const V* const exec = s + ByteCode::kExecSlot * kParts;
        auto at = [s](int slot) { return s + slot * kParts; };
        auto floats = [slots](int slot) { return slots + slot * kLanes; };
        const Instruction* ip = code;

        // Vector-vector operands run over all the parts of n slots at once; a scalar operand repeats
        // its slot's parts for every component.
#define SKC_BINARY(NAME, EXPR)                                                                               \
    L_##NAME##VV : {                                                                                         \
        V* d = at(ip->d);                                                                                    \
        const V* pa = at(ip->a);                                                                             \
        const V* pb = at(ip->b);                                                                             \
        for (int k = 0; k < ip->n * kParts; k += kParts) {                                                   \
            for (int p = 0; p < kParts; ++p) {                                                               \
                V x = pa[k + p], y = pb[k + p];                                                              \
                d[k + p] = (EXPR);                                                                           \
            }                                                                                                \
        }                                                                                                    \
        SKC_NEXT;                                                                                            \
    }                                                                                                        \
    L_##NAME##VS : {                                                                                         \
        V* d = at(ip->d);                                                                                    \
        const V* pa = at(ip->a);                                                                             \
        const V* pb = at(ip->b);                                                                             \
        for (int k = 0; k < ip->n; ++k) {                                                                    \
            for (int p = 0; p < kParts; ++p) {                                                               \
                V x = pa[k * kParts + p], y = pb[p];                                                         \
                d[k * kParts + p] = (EXPR);                                                                  \
            }                                                                                                \
        }                                                                                                    \
        SKC_NEXT;                                                                                            \
    }                                                                                                        \
    L_##NAME##SV : {                                                                                         \
        V* d = at(ip->d);                                                                                    \
        const V* pa = at(ip->a);                                                                             \
        const V* pb = at(ip->b);                                                                             \
        for (int k = 0; k < ip->n; ++k) {                                                                    \
            for (int p = 0; p < kParts; ++p) {                                                               \
                V x = pa[p], y = pb[k * kParts + p];                                                         \
                d[k * kParts + p] = (EXPR);                                                                  \
            }                                                                                                \
        }                                                                                                    \
        SKC_NEXT;                                                                                            \
    }

#define SKC_INT_BINARY(NAME, EXPR) SKC_BINARY(NAME, (V)(EXPR))

#define SKC_UNARY(NAME, EXPR)                                                                                \
    L_##NAME : {                                                                                             \
        V* d = at(ip->d);                                                                                    \
        const V* pa = at(ip->a);                                                                             \
        for (int k = 0; k < ip->n * kParts; k += kParts) {                                                   \
            for (int p = 0; p < kParts; ++p) {                                                               \
                V x = pa[k + p];                                                                             \
                d[k + p] = (EXPR);                                                                           \
            }                                                                                                \
        }                                                                                                    \
        SKC_NEXT;                                                                                            \
    }

        // Threaded dispatch: each handler jumps straight to the next one's, through this table.
#define X(NAME) &&L_##NAME,
        static const void* const kHandlers[] = {SKC_ALL_OPS};
#undef X
#define SKC_DISPATCH() goto* kHandlers[static_cast<int>(ip->op)]
#define SKC_NEXT                                                                                             \
    do {                                                                                                     \
        ++ip;                                                                                                \
        SKC_DISPATCH();                                                                                      \
    } while (0)
#define SKC_JUMP(TARGET)                                                                                     \
    do {                                                                                                     \
        ip = code + (TARGET);                                                                                \
        SKC_DISPATCH();                                                                                      \
    } while (0)

        SKC_DISPATCH();
        {
            SKC_BINARY(kAddF, x + y)
            SKC_BINARY(kSubF, x - y)
            SKC_BINARY(kMulF, x * y)
            SKC_BINARY(kDivF, x / y)
            SKC_BINARY(kMinF, vmath::min(x, y))
            SKC_BINARY(kMaxF, vmath::max(x, y))
            SKC_BINARY(kModF, modF(x, y))
            SKC_BINARY(kPowF, vmath::pow(x, y))
            SKC_BINARY(kAtan2F, vmath::atan2(x, y))
            SKC_BINARY(kStepF, vmath::select(x <= y, vmath::splat<V>(1), V{}))
            SKC_INT_BINARY(kAddI, addI((I)x, (I)y))
            SKC_INT_BINARY(kSubI, subI((I)x, (I)y))
            SKC_INT_BINARY(kMulI, mulI((I)x, (I)y))
            SKC_INT_BINARY(kDivI, divI((I)x, (I)y))
            SKC_INT_BINARY(kEqF, x == y)
            SKC_INT_BINARY(kNeF, x != y)
            SKC_INT_BINARY(kLtF, x < y)
            SKC_INT_BINARY(kLeF, x <= y)
            SKC_INT_BINARY(kEqI, (I)x == (I)y)
            SKC_INT_BINARY(kNeI, (I)x != (I)y)
            SKC_INT_BINARY(kLtI, (I)x < (I)y)
            SKC_INT_BINARY(kLeI, (I)x <= (I)y)
            SKC_INT_BINARY(kAnd, (I)x & (I)y)
            SKC_INT_BINARY(kOr, (I)x | (I)y)
            SKC_INT_BINARY(kXor, (I)x ^ (I)y)

            SKC_UNARY(kNegF, -x)
            SKC_UNARY(kAbsF, vmath::abs(x))
            SKC_UNARY(kSignF, vmath::sign(x))
            SKC_UNARY(kFloorF, vmath::floor(x))
            SKC_UNARY(kCeilF, vmath::ceil(x))
            SKC_UNARY(kFractF, vmath::fract(x))
            SKC_UNARY(kSqrtF, vmath::sqrt(x))
            SKC_UNARY(kInverseSqrtF, 1.0f / vmath::sqrt(x))
            SKC_UNARY(kSinF, vmath::sin(x))
            SKC_UNARY(kCosF, vmath::cos(x))
            SKC_UNARY(kTanF, vmath::tan(x))
            SKC_UNARY(kAsinF, vmath::asin(x))
            SKC_UNARY(kAcosF, vmath::acos(x))
            SKC_UNARY(kAtanF, vmath::atan(x))
            SKC_UNARY(kExpF, vmath::exp(x))
            SKC_UNARY(kExp2F, vmath::exp2(x))
            SKC_UNARY(kLogF, vmath::log(x))
            SKC_UNARY(kLog2F, vmath::log2(x))
            SKC_UNARY(kSaturateF, vmath::min(vmath::max(x, V{}), vmath::splat<V>(1)))
            SKC_UNARY(kNegI, (V)subI(I{}, (I)x))
            SKC_UNARY(kNot, (V)(~(I)x))
            SKC_UNARY(kFloatToInt, (V)vmath::toInt(x))
            SKC_UNARY(kIntToFloat, vmath::toFloat<V>((I)x))
            SKC_UNARY(kMaskToFloat, (V)((I)x & (I)vmath::splat<V>(1)))
            SKC_UNARY(kMaskToInt, (V)((I)x & 1))
            SKC_UNARY(kFloatToMask, (V)(x != 0.0f))
            SKC_UNARY(kIntToMask, (V)((I)x != 0))

        L_kSelect : {
            V* d = at(ip->d);
            const V* pa = at(ip->a);
            const V* pb = at(ip->b);
            const V* mask = at(ip->c);
            for (int k = 0; k < ip->n; ++k) {
                for (int p = 0; p < kParts; ++p) {
                    d[k * kParts + p] = vmath::select((I)mask[p], pa[k * kParts + p], pb[k * kParts + p]);
                }
            }
            SKC_NEXT;
        }
        L_kMix : {
            V* d = at(ip->d);
            const V* pa = at(ip->a);
            const V* pb = at(ip->b);
            const V* pt = at(ip->c);
            const int tStep = ip->e ? 0 : kParts;
            for (int k = 0; k < ip->n; ++k) {
                for (int p = 0; p < kParts; ++p) {
                    V a = pa[k * kParts + p];
                    d[k * kParts + p] = a + (pb[k * kParts + p] - a) * pt[k * tStep + p];
                }
            }
            SKC_NEXT;
        }
        L_kClampF : {
            V* d = at(ip->d);
            const V* pa = at(ip->a);
            const V* lo = at(ip->b);
            const V* hi = at(ip->c);
            const int step = ip->e ? 0 : kParts;
            for (int k = 0; k < ip->n; ++k) {
                for (int p = 0; p < kParts; ++p) {
                    V x = pa[k * kParts + p], l = lo[k * step + p], h = hi[k * step + p];
                    d[k * kParts + p] =
                        vmath::min(vmath::max(x, l), h);
                }
            }
            SKC_NEXT;
        }
        L_kSmoothstep : {
            V* d = at(ip->d);
            const V* e0 = at(ip->a);
            const V* e1 = at(ip->b);
            const V* px = at(ip->c);
            const int step = ip->e ? 0 : kParts;
            for (int k = 0; k < ip->n; ++k) {
                for (int p = 0; p < kParts; ++p) {
                    d[k * kParts + p] = smoothstep(e0[k * step + p], e1[k * step + p], px[k * kParts + p]);
                }
            }
            SKC_NEXT;
        }
        L_kMulAdd : {
            V* d = at(ip->d);
            const V* pa = at(ip->a);
            const V* pb = at(ip->b);
            const V* pc = at(ip->c);
            for (int k = 0; k < ip->n * kParts; ++k) {
                d[k] = pa[k] * pb[k] + pc[k];
            }
            SKC_NEXT;
        }
        L_kDot : {
            // Summed from the last component down, the order skia's dot rounds in.
            const V* pa = at(ip->a);
            const V* pb = at(ip->b);
            V* d = at(ip->d);
            const int last = ip->n - 1;
            for (int p = 0; p < kParts; ++p) {
                V sum = pa[last * kParts + p] * pb[last * kParts + p];
                for (int k = last - 1; k >= 0; --k) {
                    sum = pa[k * kParts + p] * pb[k * kParts + p] + sum;
                }
                d[p] = sum;
            }
            SKC_NEXT;
        }
        L_kMatrixMultiply : {
            const int rows = ip->n;
            const int inner = ip->c;
            const int cols = ip->e;
            V* d = at(ip->d);
            const V* a = at(ip->a);
            const V* b = at(ip->b);
            for (int j = 0; j < cols; ++j) {
                for (int i = 0; i < rows; ++i) {
                    for (int p = 0; p < kParts; ++p) {
                        V sum = a[i * kParts + p] * b[j * inner * kParts + p];
                        for (int k = 1; k < inner; ++k) {
                            sum += a[(k * rows + i) * kParts + p] * b[(j * inner + k) * kParts + p];
                        }
                        d[(j * rows + i) * kParts + p] = sum;
                    }
                }
            }
            SKC_NEXT;
        }
        L_kInverse:
            for (int p = 0; p < kParts; ++p) {
                invert(at(ip->d) + p, at(ip->a) + p, ip->n);
            }
            SKC_NEXT;

        L_kCopy : {
            // Overlapping runs move forward or backward as their order needs.
            V* d = at(ip->d);
            const V* a = at(ip->a);
            const int count = ip->n * kParts;
            if (d < a) {
                for (int k = 0; k < count; ++k) {
                    d[k] = a[k];
                }
            } else {
                for (int k = count - 1; k >= 0; --k) {
                    d[k] = a[k];
                }
            }
            SKC_NEXT;
        }
        L_kCopyMasked : {
            V* d = at(ip->d);
            const V* a = at(ip->a);
            for (int k = 0; k < ip->n; ++k) {
                for (int p = 0; p < kParts; ++p) {
                    d[k * kParts + p] = vmath::select((I)exec[p], a[k * kParts + p], d[k * kParts + p]);
                }
            }
            SKC_NEXT;
        }
        L_kSplat : {
            V* d = at(ip->d);
            const V* a = at(ip->a);
            for (int k = 0; k < ip->n; ++k) {
                for (int p = 0; p < kParts; ++p) {
                    d[k * kParts + p] = a[p];
                }
            }
            SKC_NEXT;
        }
        L_kZero : {
            V* d = at(ip->d);
            for (int k = 0; k < ip->n * kParts; ++k) {
                d[k] = V{};
            }
            SKC_NEXT;
        }
        L_kSwizzle : {
            // All of the source is read before any of d is written; the fixed bounds keep the
            // components in registers.
            V tmp[4 * kParts] = {};
            const V* a = at(ip->a);
            const int n = ip->n;
            for (int k = 0; k < 4; ++k) {
                if (k < n) {
                    const int from = (ip->b >> (8 * k)) & 0xff;
                    for (int p = 0; p < kParts; ++p) {
                        tmp[k * kParts + p] = a[from * kParts + p];
                    }
                }
            }
            V* d = at(ip->d);
            for (int k = 0; k < 4; ++k) {
                if (k < n) {
                    for (int p = 0; p < kParts; ++p) {
                        d[k * kParts + p] = tmp[k * kParts + p];
                    }
                }
            }
            SKC_NEXT;
        }
        L_kSwizzleStoreMasked : {
            V tmp[4 * kParts] = {};
            const V* a = at(ip->a);
            const int n = ip->n;
            for (int k = 0; k < 4; ++k) {
                if (k < n) {
                    for (int p = 0; p < kParts; ++p) {
                        tmp[k * kParts + p] = a[k * kParts + p];
                    }
                }
            }
            V* d = at(ip->d);
            for (int k = 0; k < 4; ++k) {
                if (k < n) {
                    const int to = (ip->b >> (8 * k)) & 0xff;
                    for (int p = 0; p < kParts; ++p) {
                        V& dst = d[to * kParts + p];
                        dst = vmath::select((I)exec[p], tmp[k * kParts + p], dst);
                    }
                }
            }
            SKC_NEXT;
        }
        L_kLoadIndexed : {
            const int32_t i = std::clamp(firstLane(at(ip->b)), 0, ip->c - 1);
            std::memmove(at(ip->d), at(ip->a + i * ip->e), sizeof(V) * kParts * ip->n);
            SKC_NEXT;
        }
        L_kStoreIndexed:
        L_kStoreIndexedMasked : {
            const int32_t i = std::clamp(firstLane(at(ip->b)), 0, ip->c - 1);
            V* d = at(ip->d + i * ip->e);
            const V* a = at(ip->a);
            if (ip->op == Op::kStoreIndexed) {
                std::memmove(d, a, sizeof(V) * kParts * ip->n);
            } else {
                for (int k = 0; k < ip->n; ++k) {
                    for (int p = 0; p < kParts; ++p) {
                        d[k * kParts + p] = vmath::select((I)exec[p], a[k * kParts + p], d[k * kParts + p]);
                    }
                }
            }
            SKC_NEXT;
        }

        L_kJump:
            SKC_JUMP(ip->d);
        L_kBranchIfNone:
            if (!anyLane(at(ip->a))) {
                SKC_JUMP(ip->d);
            }
            SKC_NEXT;
        L_kBranchIfFalse:
            if (firstLane(at(ip->a)) == 0) {
                SKC_JUMP(ip->d);
            }
            SKC_NEXT;
        L_kLoopInit:
            counters[ip->a] = ip->b;
            SKC_NEXT;
        L_kLoopNext:
            if (--counters[ip->a] > 0) {
                SKC_JUMP(ip->d);
            }
            SKC_NEXT;

        L_kEvalShader:
            if (anyLane(exec)) {
                children->shade(ip->c, floats(ip->a), floats(ip->a + 1), floats(ip->d));
            }
            SKC_NEXT;
        L_kEvalColorFilter:
            if (anyLane(exec)) {
                if (ip->d != ip->a) {
                    std::memmove(floats(ip->d), floats(ip->a), sizeof(float) * kLanes * 4);
                }
                children->filter(ip->c, floats(ip->d));
            }
            SKC_NEXT;
        L_kEvalBlender:
            if (anyLane(exec)) {
                children->blend(ip->c, floats(ip->a), floats(ip->b), floats(ip->d));
            }
            SKC_NEXT;

        L_kUnpremul : {
            V* d = at(ip->d);
            const V* a = at(ip->a);
            for (int p = 0; p < kParts; ++p) {
                V alpha = a[3 * kParts + p];
                V inv = vmath::select(alpha > 0.0f, 1.0f / alpha, V{});
                for (int k = 0; k < 3; ++k) {
                    d[k * kParts + p] = a[k * kParts + p] * inv;
                }
                d[3 * kParts + p] = alpha;
            }
            SKC_NEXT;
        }
        L_kToLinearSrgb : {
            V* d = at(ip->d);
            const V* a = at(ip->a);
            for (int k = 0; k < 3 * kParts; ++k) {
                d[k] = toLinear(a[k]);
            }
            SKC_NEXT;
        }
        L_kFromLinearSrgb : {
            V* d = at(ip->d);
            const V* a = at(ip->a);
            for (int k = 0; k < 3 * kParts; ++k) {
                d[k] = fromLinear(a[k]);
            }
            SKC_NEXT;
        }

        L_kEnd:
            return;
        }
#undef SKC_BINARY
#undef SKC_INT_BINARY
#undef SKC_UNARY
#undef SKC_DISPATCH
#undef SKC_NEXT
#undef SKC_JUMP
    }
};

#undef SKC_ALL_OPS
#undef SKC_BINARY_OPS

} // namespace
} // namespace skc::sksl

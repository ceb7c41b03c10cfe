#include "src/sksl/Evaluator.h"

#include "src/sksl/VectorMath.h"

#include <algorithm>
#include <cstring>

namespace skc::sksl {

using vmath::F;
using vmath::I;
using vmath::U;

struct Evaluator::Frame {
    explicit Frame(int slots, int counters)
        : slots(new F[std::max(slots, 1)]()), counters(std::max(counters, 1)) {}
    std::unique_ptr<F[]> slots;
    std::vector<int32_t> counters;
};

Evaluator::Evaluator(const ByteCode& code, const void* uniforms, ChildSampler* children)
    : fCode(code), fChildren(children), fFrame(std::make_unique<Frame>(code.slotCount, code.counterCount)) {
    F* s = fFrame->slots.get();
    if (code.uniformSlotCount > 0) {
        std::vector<uint32_t> values(code.uniformSlotCount);
        std::memcpy(values.data(), uniforms, values.size() * sizeof(uint32_t));
        for (int i = 0; i < code.uniformSlotCount; ++i) {
            s[code.uniformSlot + i] = (F)(U{} + values[i]);
        }
    }
    for (size_t i = 0; i < code.constants.size(); ++i) {
        s[code.constantSlot + i] = (F)(U{} + code.constants[i]);
    }
}

Evaluator::~Evaluator() = default;

float* Evaluator::slot(int i) {
    return reinterpret_cast<float*>(&fFrame->slots[i]);
}

namespace {

// Integer arithmetic wraps, as the language's 32-bit ints do, without C++ overflow.
inline I addI(I a, I b) {
    return (I)((U)a + (U)b);
}
inline I subI(I a, I b) {
    return (I)((U)a - (U)b);
}
inline I mulI(I a, I b) {
    return (I)((U)a * (U)b);
}

// skia divides by -1 where the divisor is 0 (so x / 0 = -x); INT_MIN / -1 wraps to INT_MIN.
inline I divI(I a, I b) {
    I negate = (b == 0) | (b == -1);
    I safe = vmath::selectI(negate, vmath::splatI(1), b);
    I q = a / safe;
    return vmath::selectI(negate, subI(I{}, a), q);
}

inline I minI(I a, I b) {
    return vmath::selectI(b < a, b, a);
}
inline I maxI(I a, I b) {
    return vmath::selectI(a < b, b, a);
}

inline F modF(F x, F y) {
    return x - y * vmath::floor(x / y);
}

inline F smoothstep(F e0, F e1, F x) {
    F t = vmath::min(vmath::max((x - e0) / (e1 - e0), F{}), vmath::splat(1));
    return t * t * (3.0f - 2.0f * t);
}

inline bool anyLane(F mask) {
    I m = (I)mask;
    int32_t any = 0;
    for (int i = 0; i < kLanes; ++i) {
        any |= m[i];
    }
    return any != 0;
}

// sRGB's transfer curve and its inverse, extended to negative values by symmetry.
inline F toLinear(F c) {
    F a = vmath::abs(c);
    F lin = vmath::select(a <= 0.04045f, a * (1.0f / 12.92f),
                          vmath::pow((a + 0.055f) * (1.0f / 1.055f), vmath::splat(2.4f)));
    return vmath::select(c < 0.0f, -lin, lin);
}

inline F fromLinear(F c) {
    F a = vmath::abs(c);
    F enc = vmath::select(a <= 0.0031308f, a * 12.92f,
                          1.055f * vmath::pow(a, vmath::splat(1.0f / 2.4f)) - 0.055f);
    return vmath::select(c < 0.0f, -enc, enc);
}

void invert(F* d, const F* a, int n) {
    if (n == 2) {
        F det = a[0] * a[3] - a[1] * a[2];
        F inv = 1.0f / det;
        F m0 = a[3] * inv, m1 = -a[1] * inv, m2 = -a[2] * inv, m3 = a[0] * inv;
        d[0] = m0;
        d[1] = m1;
        d[2] = m2;
        d[3] = m3;
        return;
    }
    if (n == 3) {
        F a00 = a[0], a01 = a[1], a02 = a[2], a10 = a[3], a11 = a[4], a12 = a[5], a20 = a[6], a21 = a[7],
          a22 = a[8];
        F b01 = a22 * a11 - a12 * a21;
        F b11 = -a22 * a10 + a12 * a20;
        F b21 = a21 * a10 - a11 * a20;
        F inv = 1.0f / (a00 * b01 + a01 * b11 + a02 * b21);
        d[0] = b01 * inv;
        d[1] = (-a22 * a01 + a02 * a21) * inv;
        d[2] = (a12 * a01 - a02 * a11) * inv;
        d[3] = b11 * inv;
        d[4] = (a22 * a00 - a02 * a20) * inv;
        d[5] = (-a12 * a00 + a02 * a10) * inv;
        d[6] = b21 * inv;
        d[7] = (-a21 * a00 + a01 * a20) * inv;
        d[8] = (a11 * a00 - a01 * a10) * inv;
        return;
    }
    F a00 = a[0], a01 = a[1], a02 = a[2], a03 = a[3], a10 = a[4], a11 = a[5], a12 = a[6], a13 = a[7];
    F a20 = a[8], a21 = a[9], a22 = a[10], a23 = a[11], a30 = a[12], a31 = a[13], a32 = a[14], a33 = a[15];
    F b00 = a00 * a11 - a01 * a10, b01 = a00 * a12 - a02 * a10, b02 = a00 * a13 - a03 * a10;
    F b03 = a01 * a12 - a02 * a11, b04 = a01 * a13 - a03 * a11, b05 = a02 * a13 - a03 * a12;
    F b06 = a20 * a31 - a21 * a30, b07 = a20 * a32 - a22 * a30, b08 = a20 * a33 - a23 * a30;
    F b09 = a21 * a32 - a22 * a31, b10 = a21 * a33 - a23 * a31, b11 = a22 * a33 - a23 * a32;
    F inv = 1.0f / (b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06);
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

} // namespace

void Evaluator::run() {
    F* const s = fFrame->slots.get();
    int32_t* const counters = fFrame->counters.data();
    const Instruction* const code = fCode.code.data();
    s[ByteCode::kExecSlot] = (F)vmath::splatI(-1);
    const Instruction* ip = code;

#define FLOAT_BINARY(NAME, EXPR)                                                                             \
    case Op::NAME##VV: {                                                                                     \
        F* d = s + ip->d;                                                                                    \
        const F* pa = s + ip->a;                                                                             \
        const F* pb = s + ip->b;                                                                             \
        for (int k = 0; k < ip->n; ++k) {                                                                    \
            F x = pa[k], y = pb[k];                                                                          \
            d[k] = (EXPR);                                                                                   \
        }                                                                                                    \
        break;                                                                                               \
    }                                                                                                        \
    case Op::NAME##VS: {                                                                                     \
        F* d = s + ip->d;                                                                                    \
        const F* pa = s + ip->a;                                                                             \
        const F y = s[ip->b];                                                                                \
        for (int k = 0; k < ip->n; ++k) {                                                                    \
            F x = pa[k];                                                                                     \
            d[k] = (EXPR);                                                                                   \
        }                                                                                                    \
        break;                                                                                               \
    }                                                                                                        \
    case Op::NAME##SV: {                                                                                     \
        F* d = s + ip->d;                                                                                    \
        const F x = s[ip->a];                                                                                \
        const F* pb = s + ip->b;                                                                             \
        for (int k = 0; k < ip->n; ++k) {                                                                    \
            F y = pb[k];                                                                                     \
            d[k] = (EXPR);                                                                                   \
        }                                                                                                    \
        break;                                                                                               \
    }

#define INT_BINARY(NAME, EXPR) FLOAT_BINARY(NAME, (F)(EXPR))

#define UNARY(NAME, EXPR)                                                                                    \
    case Op::NAME: {                                                                                         \
        F* d = s + ip->d;                                                                                    \
        const F* pa = s + ip->a;                                                                             \
        for (int k = 0; k < ip->n; ++k) {                                                                    \
            F x = pa[k];                                                                                     \
            d[k] = (EXPR);                                                                                   \
        }                                                                                                    \
        break;                                                                                               \
    }

    for (;;) {
        switch (ip->op) {
            FLOAT_BINARY(kAddF, x + y)
            FLOAT_BINARY(kSubF, x - y)
            FLOAT_BINARY(kMulF, x * y)
            FLOAT_BINARY(kDivF, x / y)
            FLOAT_BINARY(kMinF, vmath::min(x, y))
            FLOAT_BINARY(kMaxF, vmath::max(x, y))
            FLOAT_BINARY(kModF, modF(x, y))
            FLOAT_BINARY(kPowF, vmath::pow(x, y))
            FLOAT_BINARY(kAtan2F, vmath::atan2(x, y))
            FLOAT_BINARY(kStepF, vmath::select(y < x, F{}, vmath::splat(1)))
            INT_BINARY(kAddI, addI((I)x, (I)y))
            INT_BINARY(kSubI, subI((I)x, (I)y))
            INT_BINARY(kMulI, mulI((I)x, (I)y))
            INT_BINARY(kDivI, divI((I)x, (I)y))
            INT_BINARY(kMinI, minI((I)x, (I)y))
            INT_BINARY(kMaxI, maxI((I)x, (I)y))
            INT_BINARY(kEqF, x == y)
            INT_BINARY(kNeF, x != y)
            INT_BINARY(kLtF, x < y)
            INT_BINARY(kLeF, x <= y)
            INT_BINARY(kEqI, (I)x == (I)y)
            INT_BINARY(kNeI, (I)x != (I)y)
            INT_BINARY(kLtI, (I)x < (I)y)
            INT_BINARY(kLeI, (I)x <= (I)y)
            INT_BINARY(kAnd, (I)x & (I)y)
            INT_BINARY(kOr, (I)x | (I)y)
            INT_BINARY(kXor, (I)x ^ (I)y)

            UNARY(kNegF, -x)
            UNARY(kAbsF, vmath::abs(x))
            UNARY(kSignF, vmath::sign(x))
            UNARY(kFloorF, vmath::floor(x))
            UNARY(kCeilF, vmath::ceil(x))
            UNARY(kFractF, vmath::fract(x))
            UNARY(kSqrtF, vmath::sqrt(x))
            UNARY(kInverseSqrtF, 1.0f / vmath::sqrt(x))
            UNARY(kSinF, vmath::sin(x))
            UNARY(kCosF, vmath::cos(x))
            UNARY(kTanF, vmath::tan(x))
            UNARY(kAsinF, vmath::asin(x))
            UNARY(kAcosF, vmath::acos(x))
            UNARY(kAtanF, vmath::atan(x))
            UNARY(kExpF, vmath::exp(x))
            UNARY(kExp2F, vmath::exp2(x))
            UNARY(kLogF, vmath::log(x))
            UNARY(kLog2F, vmath::log2(x))
            UNARY(kSaturateF, vmath::min(vmath::max(x, F{}), vmath::splat(1)))
            UNARY(kNegI, (F)subI(I{}, (I)x))
            UNARY(kAbsI, (F)vmath::selectI((I)x < 0, subI(I{}, (I)x), (I)x))
            UNARY(kSignI, (F)(vmath::selectI((I)x > 0, vmath::splatI(1),
                                             vmath::selectI((I)x < 0, vmath::splatI(-1), I{}))))
            UNARY(kNot, (F)(~(I)x))
            UNARY(kFloatToInt, (F)vmath::toInt(x))
            UNARY(kIntToFloat, vmath::toFloat((I)x))
            UNARY(kMaskToFloat, (F)((I)x & (I)vmath::splat(1)))
            UNARY(kMaskToInt, (F)((I)x & 1))
            UNARY(kFloatToMask, (F)(x != 0.0f))
            UNARY(kIntToMask, (F)((I)x != 0))

        case Op::kSelect: {
            F* d = s + ip->d;
            const I mask = (I)s[ip->c];
            for (int k = 0; k < ip->n; ++k) {
                d[k] = vmath::select(mask, s[ip->a + k], s[ip->b + k]);
            }
            break;
        }
        case Op::kMix: {
            F* d = s + ip->d;
            for (int k = 0; k < ip->n; ++k) {
                F a = s[ip->a + k];
                F t = s[ip->c + (ip->e ? 0 : k)];
                d[k] = a + (s[ip->b + k] - a) * t;
            }
            break;
        }
        case Op::kClampF: {
            F* d = s + ip->d;
            for (int k = 0; k < ip->n; ++k) {
                int j = ip->e ? 0 : k;
                d[k] = vmath::min(vmath::max(s[ip->a + k], s[ip->b + j]), s[ip->c + j]);
            }
            break;
        }
        case Op::kClampI: {
            F* d = s + ip->d;
            for (int k = 0; k < ip->n; ++k) {
                int j = ip->e ? 0 : k;
                d[k] = (F)minI(maxI((I)s[ip->a + k], (I)s[ip->b + j]), (I)s[ip->c + j]);
            }
            break;
        }
        case Op::kSmoothstep: {
            F* d = s + ip->d;
            for (int k = 0; k < ip->n; ++k) {
                int j = ip->e ? 0 : k;
                d[k] = smoothstep(s[ip->a + j], s[ip->b + j], s[ip->c + k]);
            }
            break;
        }
        case Op::kMulAdd: {
            F* d = s + ip->d;
            for (int k = 0; k < ip->n; ++k) {
                d[k] = s[ip->a + k] * s[ip->b + k] + s[ip->c + k];
            }
            break;
        }
        case Op::kDot: {
            // Summed from the last component down, the order skia's dot rounds in.
            const int last = ip->n - 1;
            F sum = s[ip->a + last] * s[ip->b + last];
            for (int k = last - 1; k >= 0; --k) {
                sum = s[ip->a + k] * s[ip->b + k] + sum;
            }
            s[ip->d] = sum;
            break;
        }
        case Op::kMatrixMultiply: {
            const int rows = ip->n;
            const int inner = ip->c;
            const int cols = ip->e;
            F* d = s + ip->d;
            const F* a = s + ip->a;
            const F* b = s + ip->b;
            for (int j = 0; j < cols; ++j) {
                for (int i = 0; i < rows; ++i) {
                    F sum = a[i] * b[j * inner];
                    for (int k = 1; k < inner; ++k) {
                        sum += a[k * rows + i] * b[j * inner + k];
                    }
                    d[j * rows + i] = sum;
                }
            }
            break;
        }
        case Op::kInverse:
            invert(s + ip->d, s + ip->a, ip->n);
            break;

        case Op::kCopy:
            std::memmove(s + ip->d, s + ip->a, sizeof(F) * ip->n);
            break;
        case Op::kCopyMasked: {
            const I exec = (I)s[ByteCode::kExecSlot];
            for (int k = 0; k < ip->n; ++k) {
                s[ip->d + k] = vmath::select(exec, s[ip->a + k], s[ip->d + k]);
            }
            break;
        }
        case Op::kSplat: {
            const F v = s[ip->a];
            for (int k = 0; k < ip->n; ++k) {
                s[ip->d + k] = v;
            }
            break;
        }
        case Op::kZero:
            for (int k = 0; k < ip->n; ++k) {
                s[ip->d + k] = F{};
            }
            break;
        case Op::kSwizzle: {
            F tmp[4];
            for (int k = 0; k < ip->n; ++k) {
                tmp[k] = s[ip->a + ((ip->b >> (8 * k)) & 0xff)];
            }
            for (int k = 0; k < ip->n; ++k) {
                s[ip->d + k] = tmp[k];
            }
            break;
        }
        case Op::kSwizzleStoreMasked: {
            const I exec = (I)s[ByteCode::kExecSlot];
            F tmp[4];
            for (int k = 0; k < ip->n; ++k) {
                tmp[k] = s[ip->a + k];
            }
            for (int k = 0; k < ip->n; ++k) {
                F& dst = s[ip->d + ((ip->b >> (8 * k)) & 0xff)];
                dst = vmath::select(exec, tmp[k], dst);
            }
            break;
        }
        case Op::kLoadIndexed: {
            int32_t i = ((I)s[ip->b])[0];
            i = std::clamp(i, 0, ip->c - 1);
            std::memmove(s + ip->d, s + ip->a + i * ip->e, sizeof(F) * ip->n);
            break;
        }
        case Op::kStoreIndexed:
        case Op::kStoreIndexedMasked: {
            int32_t i = ((I)s[ip->b])[0];
            i = std::clamp(i, 0, ip->c - 1);
            F* d = s + ip->d + i * ip->e;
            if (ip->op == Op::kStoreIndexed) {
                std::memmove(d, s + ip->a, sizeof(F) * ip->n);
            } else {
                const I exec = (I)s[ByteCode::kExecSlot];
                for (int k = 0; k < ip->n; ++k) {
                    d[k] = vmath::select(exec, s[ip->a + k], d[k]);
                }
            }
            break;
        }

        case Op::kJump:
            ip = code + ip->d;
            continue;
        case Op::kBranchIfNone:
            if (!anyLane(s[ip->a])) {
                ip = code + ip->d;
                continue;
            }
            break;
        case Op::kBranchIfFalse:
            if (((I)s[ip->a])[0] == 0) {
                ip = code + ip->d;
                continue;
            }
            break;
        case Op::kLoopInit:
            counters[ip->a] = ip->b;
            break;
        case Op::kLoopNext:
            if (--counters[ip->a] > 0) {
                ip = code + ip->d;
                continue;
            }
            break;

        case Op::kEvalShader:
            if (anyLane(s[ByteCode::kExecSlot])) {
                fChildren->shade(ip->c, reinterpret_cast<const float*>(s + ip->a),
                                 reinterpret_cast<const float*>(s + ip->a + 1),
                                 reinterpret_cast<float*>(s + ip->d));
            }
            break;
        case Op::kEvalColorFilter:
            if (anyLane(s[ByteCode::kExecSlot])) {
                if (ip->d != ip->a) {
                    std::memmove(s + ip->d, s + ip->a, sizeof(F) * 4);
                }
                fChildren->filter(ip->c, reinterpret_cast<float*>(s + ip->d));
            }
            break;
        case Op::kEvalBlender:
            if (anyLane(s[ByteCode::kExecSlot])) {
                fChildren->blend(ip->c, reinterpret_cast<const float*>(s + ip->a),
                                 reinterpret_cast<const float*>(s + ip->b),
                                 reinterpret_cast<float*>(s + ip->d));
            }
            break;

        case Op::kUnpremul: {
            F a = s[ip->a + 3];
            F inv = vmath::select(a > 0.0f, 1.0f / a, F{});
            for (int k = 0; k < 3; ++k) {
                s[ip->d + k] = s[ip->a + k] * inv;
            }
            s[ip->d + 3] = a;
            break;
        }
        case Op::kToLinearSrgb:
            for (int k = 0; k < 3; ++k) {
                s[ip->d + k] = toLinear(s[ip->a + k]);
            }
            break;
        case Op::kFromLinearSrgb:
            for (int k = 0; k < 3; ++k) {
                s[ip->d + k] = fromLinear(s[ip->a + k]);
            }
            break;

        case Op::kEnd:
            return;
        }
        ++ip;
    }
#undef FLOAT_BINARY
#undef INT_BINARY
#undef UNARY
}

} // namespace skc::sksl

#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The helpers take and return whole vectors; all are inline, so the vector ABI does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skc::sksl::vmath {
// Internal linkage: the evaluator compiles these once per instruction set, and no translation unit
// may pick up another's copy.
namespace {

// Native vectors of 4 or 8 float lanes (GCC/Clang vector extensions); casts between a float vector
// and its int vector keep the bits. Wider generic vectors are not used: compilers scalarize their
// comparisons.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));
using F8 = float __attribute__((vector_size(32)));
using I8 = int32_t __attribute__((vector_size(32)));
using U8 = uint32_t __attribute__((vector_size(32)));

template <typename F> struct Traits;
template <> struct Traits<F4> {
    using I = I4;
    using U = U4;
};
template <> struct Traits<F8> {
    using I = I8;
    using U = U8;
};

template <typename F> using IntOf = typename Traits<F>::I;
template <typename F> using UintOf = typename Traits<F>::U;

template <typename F> inline F splat(float v) {
    return F{} + v;
}

template <typename F> inline F select(IntOf<F> mask, F a, F b) {
    using I = IntOf<F>;
    return (F)((mask & (I)a) | (~mask & (I)b));
}

template <typename I> inline I selectI(I mask, I a, I b) {
    return (mask & a) | (~mask & b);
}

template <typename F> inline F abs(F x) {
    return (F)((IntOf<F>)x & 0x7fffffff);
}

// As skia's: a NaN operand gives way to the other one.
template <typename F> inline F min(F a, F b) {
    return select((b < a) | (a != a), b, a);
}

template <typename F> inline F max(F a, F b) {
    return select((a < b) | (a != a), b, a);
}

// float to int truncating; NaN and values outside int32 give INT32_MIN, as the hardware does,
// without relying on undefined conversions.
template <typename F> inline IntOf<F> toInt(F x) {
    using I = IntOf<F>;
    I inRange = (x >= -2147483648.0f) & (x < 2147483648.0f);
    F safe = select(inRange, x, F{});
    I t = __builtin_convertvector(safe, I);
    return selectI(inRange, t, I{} + INT32_MIN);
}

template <typename F> inline F toFloat(IntOf<F> x) {
    return __builtin_convertvector(x, F);
}

template <typename F> inline F floor(F x) {
    using I = IntOf<F>;
    I small = abs(x) < 8388608.0f;
    F safe = select(small, x, F{});
    F t = __builtin_convertvector(__builtin_convertvector(safe, I), F);
    t = t - select(t > safe, splat<F>(1), F{});
    return select(small, t, x);
}

template <typename F> inline F ceil(F x) {
    return -floor(-x);
}

template <typename F> inline F fract(F x) {
    return x - floor(x);
}

inline F4 sqrt(F4 x) {
#if defined(__SSE2__)
    return (F4)_mm_sqrt_ps((__m128)x);
#else
    F4 out;
    for (int i = 0; i < 4; ++i) {
        out[i] = __builtin_sqrtf(x[i]);
    }
    return out;
#endif
}

inline F8 sqrt(F8 x) {
#if defined(__AVX__) || defined(SKC_SKSL_AVX2)
    return (F8)_mm256_sqrt_ps((__m256)x);
#else
    F4 lo = sqrt(F4{x[0], x[1], x[2], x[3]});
    F4 hi = sqrt(F4{x[4], x[5], x[6], x[7]});
    return F8{lo[0], lo[1], lo[2], lo[3], hi[0], hi[1], hi[2], hi[3]};
#endif
}

// sin and cos after reducing by multiples of pi/2 (three-part Cody-Waite split), with polynomials
// accurate to a few float ulps on [-pi/4, pi/4].
template <typename F> inline void sinCos(F x, F* sinOut, F* cosOut) {
    using I = IntOf<F>;
    F q = floor(x * 0.636619772367581343f + 0.5f);
    F r = ((x - q * 1.5703125f) - q * 4.837512969970703125e-4f) - q * 7.549789954891882e-8f;
    I quadrant = toInt(q) & 3;
    F z = r * r;
    F s = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
    F c = 1.0f - 0.5f * z +
          z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
    I swap = (quadrant & 1) != 0;
    F sinV = select(swap, c, s);
    F cosV = select(swap, s, c);
    *sinOut = select((quadrant & 2) != 0, -sinV, sinV);
    *cosOut = select(((quadrant + 1) & 2) != 0, -cosV, cosV);
}

template <typename F> inline F sin(F x) {
    F s, c;
    sinCos(x, &s, &c);
    return s;
}

template <typename F> inline F cos(F x) {
    F s, c;
    sinCos(x, &s, &c);
    return c;
}

template <typename F> inline F tan(F x) {
    F s, c;
    sinCos(x, &s, &c);
    return s / c;
}

template <typename F> inline F atan(F x) {
    using I = IntOf<F>;
    I negative = x < 0.0f;
    F a = abs(x);
    I big = a > 2.414213562373095f;
    I middle = (a > 0.4142135623730950f) & ~big;
    F base = select(big, splat<F>(1.5707963267948966f), select(middle, splat<F>(0.7853981633974483f), F{}));
    F t = select(big, -1.0f / a, select(middle, (a - 1.0f) / (a + 1.0f), a));
    F z = t * t;
    F y = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) *
              z * t +
          t;
    y = y + base;
    return select(negative, -y, y);
}

template <typename F> inline F atan2(F y, F x) {
    F r = atan(y / x);
    // Undefined quotients (0 / 0, infinity / infinity, NaN) stay NaN, as skia gives them; so do
    // asin and acos outside [-1, 1].
    return select(x < 0.0f, r + select(y >= 0.0f, splat<F>(3.14159265358979f), splat<F>(-3.14159265358979f)),
                  r);
}

template <typename F> inline F asin(F x) {
    return atan2(x, sqrt(1.0f - x * x));
}

template <typename F> inline F acos(F x) {
    return atan2(sqrt(1.0f - x * x), x);
}

template <typename F> inline F exp2(F x) {
    using I = IntOf<F>;
    using U = UintOf<F>;
    F fi = floor(x);
    F f = x - fi;
    I upper = f > 0.5f;
    fi = select(upper, fi + 1.0f, fi);
    f = select(upper, f - 1.0f, f);
    F p = f * (((((1.535336188319500e-4f * f + 1.339887440266574e-3f) * f + 9.618437357674640e-3f) * f +
                 5.550332471162809e-2f) *
                    f +
                2.402264791363012e-1f) *
                   f +
               6.931472028550421e-1f) +
          1.0f;
    F clamped = max(min(fi, splat<F>(127.0f)), splat<F>(-126.0f));
    F scale = (F)(((U)(toInt(clamped) + 127)) << 23);
    F r = p * scale;
    r = select(x >= 128.0f, splat<F>(__builtin_inff()), r);
    r = select(x < -126.0f, F{}, r);
    // skia's gives 0 for NaN and either infinity.
    return select((x == x) & (abs(x) != __builtin_inff()), r, F{});
}

template <typename F> inline F exp(F x) {
    return exp2(x * 1.4426950408889634f);
}

// Natural logarithm, finite where skia's is: zero and denormals give log(2^-127), and a negative x
// gives log(-x) + 256 log(2), as skia's reading of the float's bits as unsigned does.
template <typename F> inline F log(F x) {
    using I = IntOf<F>;
    // The sign bit, so -0 and negative NaNs count as negative too; infinities and NaNs go through
    // the same arithmetic as skia's (log2 of infinity is 128).
    const I negative = (I)x < 0;
    I bits = (I)x & 0x7fffffff;
    I e = ((bits >> 23) & 0xff) - 127;
    F m = (F)((bits & 0x7fffff) | 0x3f800000);
    I high = m > 1.41421356f;
    m = select(high, m * 0.5f, m);
    e = selectI(high, e + 1, e);
    F t = m - 1.0f;
    F z = t * t;
    F y = t * z *
          (((((((((7.0376836292e-2f * t - 1.1514610310e-1f) * t + 1.1676998740e-1f) * t - 1.2420140846e-1f) *
                    t +
                1.4249322787e-1f) *
                   t -
               1.6668057665e-1f) *
                  t +
              2.0000714765e-1f) *
                 t -
             2.4999993993e-1f) *
                t +
            3.3333331174e-1f));
    y = y - 0.5f * z;
    F r = t + y + toFloat<F>(e) * 0.69314718055994531f;
    constexpr float kLn2 = 0.69314718055994531f;
    r = select(((bits >> 23) & 0xff) == 0, splat<F>(-127.0f * kLn2), r);
    return select(negative, r + 256.0f * kLn2, r);
}

template <typename F> inline F log2(F x) {
    return log(x) * 1.4426950408889634f;
}

// As skia's: 0 and 1 raised to anything stay themselves.
template <typename F> inline F pow(F x, F y) {
    F r = exp2(y * log2(x));
    r = select(y == 0.0f, splat<F>(1), r);
    return select((x == 0.0f) | (x == 1.0f), x, r);
}

// As skia's: NaN counts as negative.
template <typename F> inline F sign(F x) {
    return select(x > 0.0f, splat<F>(1), select(x >= 0.0f, F{}, splat<F>(-1)));
}

} // namespace
} // namespace skc::sksl::vmath

#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The helpers take and return whole vectors; all are inline, so the vector ABI does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skc::sksl::vmath {

// Sixteen lanes of float or int32 (GCC/Clang vector extensions); casts between them keep the bits.
using F = float __attribute__((vector_size(64)));
using I = int32_t __attribute__((vector_size(64)));
using U = uint32_t __attribute__((vector_size(64)));

inline F splat(float v) {
    return F{} + v;
}
inline I splatI(int32_t v) {
    return I{} + v;
}

inline F select(I mask, F a, F b) {
    return (F)((mask & (I)a) | (~mask & (I)b));
}
inline I selectI(I mask, I a, I b) {
    return (mask & a) | (~mask & b);
}

inline F abs(F x) {
    return (F)((I)x & 0x7fffffff);
}
inline F min(F a, F b) {
    return select(b < a, b, a);
}
inline F max(F a, F b) {
    return select(a < b, b, a);
}

// float to int truncating; NaN and values outside int32 give INT32_MIN, as the hardware does,
// without relying on undefined conversions.
inline I toInt(F x) {
    I inRange = (x >= -2147483648.0f) & (x < 2147483648.0f);
    F safe = select(inRange, x, F{});
    I t = __builtin_convertvector(safe, I);
    return selectI(inRange, t, splatI(INT32_MIN));
}

inline F toFloat(I x) {
    return __builtin_convertvector(x, F);
}

inline F floor(F x) {
    I small = abs(x) < 8388608.0f;
    F safe = select(small, x, F{});
    F t = __builtin_convertvector(__builtin_convertvector(safe, I), F);
    t = t - select(t > safe, splat(1), F{});
    return select(small, t, x);
}

inline F ceil(F x) {
    return -floor(-x);
}
inline F fract(F x) {
    return x - floor(x);
}

inline F sqrt(F x) {
    F out;
#if defined(__SSE2__)
    float in[16];
    float res[16];
    std::memcpy(in, &x, sizeof(in));
    for (int i = 0; i < 16; i += 4) {
        _mm_storeu_ps(res + i, _mm_sqrt_ps(_mm_loadu_ps(in + i)));
    }
    std::memcpy(&out, res, sizeof(res));
#else
    for (int i = 0; i < 16; ++i) {
        out[i] = __builtin_sqrtf(x[i]);
    }
#endif
    return out;
}

// sin and cos after reducing by multiples of pi/2 (three-part Cody-Waite split), with polynomials
// accurate to a few float ulps on [-pi/4, pi/4].
inline void sinCos(F x, F* sinOut, F* cosOut) {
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
    sinV = select((quadrant & 2) != 0, -sinV, sinV);
    cosV = select(((quadrant + 1) & 2) != 0, -cosV, cosV);
    *sinOut = sinV;
    *cosOut = cosV;
}

inline F sin(F x) {
    F s, c;
    sinCos(x, &s, &c);
    return s;
}

inline F cos(F x) {
    F s, c;
    sinCos(x, &s, &c);
    return c;
}

inline F tan(F x) {
    F s, c;
    sinCos(x, &s, &c);
    return s / c;
}

inline F atan(F x) {
    I negative = x < 0.0f;
    F a = abs(x);
    I big = a > 2.414213562373095f;
    I middle = (a > 0.4142135623730950f) & ~big;
    F base = select(big, splat(1.5707963267948966f), select(middle, splat(0.7853981633974483f), F{}));
    F t = select(big, -1.0f / a, select(middle, (a - 1.0f) / (a + 1.0f), a));
    F z = t * t;
    F y = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) *
              z * t +
          t;
    y = y + base;
    return select(negative, -y, y);
}

inline F atan2(F y, F x) {
    F r = atan(y / x);
    r = select(x < 0.0f, r + select(y >= 0.0f, splat(3.14159265358979f), splat(-3.14159265358979f)), r);
    // atan2(0, 0) and other undefined quotients give 0.
    return select(r == r, r, F{});
}

inline F asin(F x) {
    return atan2(x, sqrt(1.0f - x * x));
}
inline F acos(F x) {
    return atan2(sqrt(1.0f - x * x), x);
}

inline F exp2(F x) {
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
    F clamped = max(min(fi, splat(127.0f)), splat(-126.0f));
    F scale = (F)(((U)(toInt(clamped) + 127)) << 23);
    F r = p * scale;
    r = select(x >= 128.0f, splat(__builtin_inff()), r);
    r = select(x < -126.0f, F{}, r);
    return select(x == x, r, x);
}

inline F exp(F x) {
    return exp2(x * 1.4426950408889634f);
}

// Natural logarithm, with log(0) = -inf and NaN below 0.
inline F log(F x) {
    I bits = (I)x;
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
    F r = t + y + toFloat(e) * 0.69314718055994531f;
    r = select(x == 0.0f, splat(-__builtin_inff()), r);
    r = select(x == __builtin_inff(), x, r);
    // Zero exponents (denormals) count as 0.
    r = select(((bits >> 23) & 0xff) == 0, splat(-__builtin_inff()), r);
    return select(x < 0.0f, splat(__builtin_nanf("")), select(x == x, r, x));
}

inline F log2(F x) {
    return log(x) * 1.4426950408889634f;
}

inline F pow(F x, F y) {
    F r = exp2(y * log2(x));
    return select(y == 0.0f, splat(1), r);
}

inline F sign(F x) {
    return select(x > 0.0f, splat(1), select(x < 0.0f, splat(-1), F{}));
}

} // namespace skc::sksl::vmath

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

constexpr float SK_FloatSqrt2 = 1.41421356f;
constexpr float SK_FloatPI = 3.14159265f;
constexpr double SK_DoublePI = 3.14159265358979323846264338327950288;

constexpr float SK_FloatInfinity = std::numeric_limits<float>::infinity();
constexpr float SK_FloatNegativeInfinity = -SK_FloatInfinity;
constexpr float SK_FloatNaN = std::numeric_limits<float>::quiet_NaN();

// Largest and smallest int32 values that are exactly representable as floats.
constexpr float SK_MaxS32FitsInFloat = 2147483520.f;
constexpr float SK_MinS32FitsInFloat = -SK_MaxS32FitsInFloat;
constexpr double SK_MaxS32FitsInDouble = 2147483647.0;
constexpr double SK_MinS32FitsInDouble = -SK_MaxS32FitsInDouble;
constexpr float SK_MaxS64FitsInFloat = 9223371487098961920.f;
constexpr float SK_MinS64FitsInFloat = -SK_MaxS64FitsInFloat;

static inline float sk_float_sqrt(float x) {
    return std::sqrt(x);
}
static inline float sk_float_sin(float x) {
    return std::sin(x);
}
static inline float sk_float_cos(float x) {
    return std::cos(x);
}
static inline float sk_float_tan(float x) {
    return std::tan(x);
}
static inline float sk_float_floor(float x) {
    return std::floor(x);
}
static inline float sk_float_ceil(float x) {
    return std::ceil(x);
}
static inline float sk_float_trunc(float x) {
    return std::trunc(x);
}
static inline float sk_float_acos(float x) {
    return std::acos(x);
}
static inline float sk_float_asin(float x) {
    return std::asin(x);
}
static inline float sk_float_atan2(float y, float x) {
    return std::atan2(y, x);
}
static inline float sk_float_abs(float x) {
    return std::fabs(x);
}
static inline float sk_float_copysign(float x, float y) {
    return std::copysign(x, y);
}
static inline float sk_float_mod(float x, float y) {
    return std::fmod(x, y);
}
static inline float sk_float_pow(float x, float y) {
    return std::pow(x, y);
}
static inline float sk_float_exp(float x) {
    return std::exp(x);
}
static inline float sk_float_log(float x) {
    return std::log(x);
}
static inline float sk_float_log2(float x) {
    return std::log2(x);
}

constexpr float sk_float_degrees_to_radians(float degrees) {
    return degrees * (SK_FloatPI / 180);
}
constexpr float sk_float_radians_to_degrees(float radians) {
    return radians * (180 / SK_FloatPI);
}

// Rounds half up, computed in double so x + 0.5 does not round before the floor.
static inline double sk_double_round(double x) {
    return std::floor(x + 0.5);
}
static inline float sk_float_round(float x) {
    return static_cast<float>(sk_double_round(x));
}

// x * 0 is 0 for finite x and NaN for infinities and NaN.
static inline bool sk_float_isfinite(float x) {
    return x * 0 == 0;
}
static inline bool sk_floats_are_finite(float a, float b) {
    // A product of the values themselves overflows for large finite inputs.
    return sk_float_isfinite(a) && sk_float_isfinite(b);
}
static inline bool sk_floats_are_finite(const float array[], int count) {
    float prod = 0;
    for (int i = 0; i < count; ++i) {
        prod *= array[i];
    }
    return prod == 0;
}
static inline bool sk_float_isnan(float x) {
    return x != x;
}
static inline bool sk_double_isnan(double x) {
    return x != x;
}
static inline bool sk_float_isinf(float x) {
    return sk_float_isfinite(x) == false && !sk_float_isnan(x);
}

// Converts to int, clamping out-of-range values (NaN becomes the largest value).
static inline int sk_float_saturate2int(float x) {
    x = x < SK_MaxS32FitsInFloat ? x : SK_MaxS32FitsInFloat;
    x = x > SK_MinS32FitsInFloat ? x : SK_MinS32FitsInFloat;
    return static_cast<int>(x);
}
static inline int sk_double_saturate2int(double x) {
    x = x < SK_MaxS32FitsInDouble ? x : SK_MaxS32FitsInDouble;
    x = x > SK_MinS32FitsInDouble ? x : SK_MinS32FitsInDouble;
    return static_cast<int>(x);
}
static inline int64_t sk_float_saturate2int64(float x) {
    x = x < SK_MaxS64FitsInFloat ? x : SK_MaxS64FitsInFloat;
    x = x > SK_MinS64FitsInFloat ? x : SK_MinS64FitsInFloat;
    return static_cast<int64_t>(x);
}

static inline int sk_float_floor2int(float x) {
    return sk_float_saturate2int(std::floor(x));
}
static inline int sk_float_round2int(float x) {
    return sk_float_saturate2int(sk_float_round(x));
}
static inline int sk_float_ceil2int(float x) {
    return sk_float_saturate2int(std::ceil(x));
}
static inline int sk_double_floor2int(double x) {
    return sk_double_saturate2int(std::floor(x));
}
static inline int sk_double_round2int(double x) {
    return sk_double_saturate2int(sk_double_round(x));
}
static inline int sk_double_ceil2int(double x) {
    return sk_double_saturate2int(std::ceil(x));
}

static inline float sk_double_to_float(double x) {
    return static_cast<float>(x);
}

// Midpoint computed in double so it neither overflows nor loses the low bits.
static inline float sk_float_midpoint(float a, float b) {
    return static_cast<float>((static_cast<double>(a) + b) * 0.5);
}

// IEEE division: dividing by zero gives an infinity or NaN rather than being undefined.
static inline float sk_ieee_float_divide(float numer, float denom) {
    return numer / denom;
}
static inline double sk_ieee_double_divide(double numer, double denom) {
    return numer / denom;
}

static inline float sk_float_rsqrt(float x) {
    return 1.0f / std::sqrt(x);
}

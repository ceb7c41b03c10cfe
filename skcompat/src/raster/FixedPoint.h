#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skc {

// The fixed-point formats skia's anti-aliased scan conversion computes in, with its rounding. Fixed is
// 16.16; FDot6 is 26.6.
using Fixed = int32_t;
using FDot6 = int32_t;

constexpr Fixed kFixed1 = 1 << 16;
constexpr Fixed kFixedMax = std::numeric_limits<int32_t>::max();

inline Fixed fixedMul(Fixed a, Fixed b) {
    return static_cast<Fixed>((int64_t(a) * b) >> 16);
}

inline Fixed fixedFloor(Fixed v) {
    return v & ~(kFixed1 - 1);
}

inline Fixed fixedCeil(Fixed v) {
    return (v + kFixed1 - 1) & ~(kFixed1 - 1);
}

inline int fixedFloorToInt(Fixed v) {
    return v >> 16;
}

inline int fixedCeilToInt(Fixed v) {
    return (v + kFixed1 - 1) >> 16;
}

inline Fixed fixedRound(Fixed v) {
    return (v + kFixed1 / 2) & ~(kFixed1 - 1);
}

inline FDot6 fixedToFDot6(Fixed v) {
    return v >> 10;
}

inline Fixed fdot6ToFixed(FDot6 v) {
    return v * (1 << 10);
}

// a / b as 16.16, pinned to the 32-bit range.
inline Fixed fdot6Div(FDot6 a, FDot6 b) {
    const int64_t q = (int64_t(a) * kFixed1) / b;
    return static_cast<Fixed>(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(), kFixedMax));
}

// 2^22 / v, truncated: the 16.16 reciprocal of a 26.6 value, as skia's table of them holds it.
inline int64_t fdot6Inverse(int32_t v) {
    return (int64_t(1) << 22) / v;
}

// a / b through the truncated reciprocal of b for divisors in [8, 1024), as skia divides edge slopes:
// both truncations round the magnitude down.
inline Fixed fdot6QuickDiv(FDot6 a, FDot6 b) {
    const int32_t magnitude = b < 0 ? -b : b;
    if (magnitude < 8 || magnitude >= 1024) {
        return fdot6Div(a, b);
    }
    const int64_t quotient = (int64_t(a < 0 ? -a : a) * fdot6Inverse(magnitude)) >> 6;
    return static_cast<Fixed>((a < 0) != (b < 0) ? -quotient : quotient);
}

} // namespace skc

#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace orrery {

// Truncation toward zero; a value outside the int range, or NaN, gives INT_MIN as the x86-64
// conversion instruction does (a plain cast would be undefined behaviour there).
inline int truncateToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT_MIN;
    return static_cast<int>(value);
}

// The nearest int, halves away from zero; out of range, or NaN, as truncateToInt gives it.
inline int roundToInt(double value) {
    return truncateToInt(std::round(value));
}

// The sum of ints wrapped around as the machine's adder wraps it, where an overflowing signed sum would
// be undefined.
inline int wrappingSum(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Narrowing keeps the low 16 bits, wrapping rather than saturating.
inline short lowSixteenBits(int value) {
    return static_cast<short>(static_cast<std::uint16_t>(value));
}

} // namespace orrery

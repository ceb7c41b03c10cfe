#pragma once

#include <climits>
#include <cstdint>

namespace orrery {

// Truncation toward zero; a value outside the int range, or NaN, gives INT_MIN as the x86-64
// conversion instruction does (a plain cast would be undefined behaviour there).
inline int truncateToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT_MIN;
    return static_cast<int>(value);
}

// Narrowing keeps the low 16 bits, wrapping rather than saturating.
inline short lowSixteenBits(int value) {
    return static_cast<short>(static_cast<std::uint16_t>(value));
}

} // namespace orrery

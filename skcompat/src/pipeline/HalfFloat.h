#pragma once

#include <cstdint>
#include <cstring>

namespace skc {

// IEEE binary16 conversions, written on bits so loops over spans vectorise.

// Round to nearest even; overflow gives infinity, NaN stays NaN, small values become half denormals.
inline uint16_t floatToHalf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    uint32_t sign = (bits >> 16) & 0x8000u;
    uint32_t magnitude = bits & 0x7fffffffu;
    uint32_t result;
    if (magnitude > 0x7f800000u) {
        result = 0x7e00u; // NaN
    } else if (magnitude >= 0x477ff000u) {
        result = 0x7c00u; // rounds to or beyond infinity
    } else if (magnitude < 0x38800000u) {
        // Denormal half: add 0.5 so the float adder aligns the mantissa and rounds to nearest even.
        float value;
        std::memcpy(&value, &magnitude, sizeof value);
        value += 0.5f;
        uint32_t valueBits;
        std::memcpy(&valueBits, &value, sizeof valueBits);
        result = valueBits - 0x3f000000u;
    } else {
        uint32_t mantissaOdd = (magnitude >> 13) & 1u;
        magnitude += 0xc8000fffu + mantissaOdd; // rebias exponent (-112 << 23) and round
        result = magnitude >> 13;
    }
    return static_cast<uint16_t>(result | sign);
}

inline float halfToFloat(uint16_t h) {
    uint32_t sign = static_cast<uint32_t>(h & 0x8000u) << 16;
    uint32_t exponent = (h >> 10) & 0x1fu;
    uint32_t mantissa = h & 0x3ffu;
    uint32_t bits;
    if (exponent == 0x1fu) {
        bits = sign | 0x7f800000u | (mantissa << 13);
    } else if (exponent != 0) {
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else {
        // Zero or denormal: mantissa * 2^-24.
        float value = static_cast<float>(mantissa) * (1.0f / 16777216.0f);
        std::memcpy(&bits, &value, sizeof bits);
        bits |= sign;
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace skc

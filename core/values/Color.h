#pragma once

#include <cstdint>

// A colour with alpha in one 32-bit word, 0xAARRGGBB; the default is opaque black.
struct Color {
    std::uint32_t argb = 0xFF000000u;

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t word) : argb(word) {}

    // Each channel is taken modulo 256.
    static constexpr Color fromArgb(int alpha, int red, int green, int blue) {
        return Color((std::uint32_t(alpha) & 0xFFu) << 24 | (std::uint32_t(red) & 0xFFu) << 16 |
                     (std::uint32_t(green) & 0xFFu) << 8 | (std::uint32_t(blue) & 0xFFu));
    }

    constexpr int alpha() const { return int(argb >> 24 & 0xFFu); }
    constexpr int red() const { return int(argb >> 16 & 0xFFu); }
    constexpr int green() const { return int(argb >> 8 & 0xFFu); }
    constexpr int blue() const { return int(argb & 0xFFu); }

    bool operator==(const Color&) const = default;
};

#pragma once

#include <cstddef>

class SkPixmap;
class SkWStream;

namespace SkPngEncoder {

// Row filters the encoder may try, as libpng names them.
enum class FilterFlag : int {
    kZero = 0x00,
    kNone = 0x08,
    kSub = 0x10,
    kUp = 0x20,
    kAvg = 0x40,
    kPaeth = 0x80,
    kAll = kNone | kSub | kUp | kAvg | kPaeth,
};

inline FilterFlag operator|(FilterFlag x, FilterFlag y) {
    return static_cast<FilterFlag>(static_cast<int>(x) | static_cast<int>(y));
}

struct Options {
    FilterFlag fFilterFlags = FilterFlag::kAll;
    // zlib compression level, 0 (none) to 9.
    int fZLibLevel = 6;
};

// Writes src as a PNG: RGBA (unpremultiplied) or, for opaque pixels, RGB; grey pixels as grey. False
// for pixels it cannot encode or a stream that fails.
bool Encode(SkWStream* dst, const SkPixmap& src, const Options& options);

} // namespace SkPngEncoder

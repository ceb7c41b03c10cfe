#pragma once

#include "include/core/SkImageInfo.h"
#include "src/codec/Codec.h"

#include <cstddef>
#include <cstdint>

namespace skc {

// Premultiplies a colour byte as the fast PNG reader does, so every decoder gives its pixels:
// (c * (a + 1)) >> 8 above alpha 128, (c * a) >> 8 up to it.
inline uint8_t premultiplyByte(uint8_t c, uint8_t a) {
    unsigned f = a > 128 ? a + 1u : a;
    return static_cast<uint8_t>((c * f) >> 8);
}

// Whether decoded pixels can be delivered as dst describes: N32, RGBA or BGRA 8888 (grey for grey
// images), premultiplied or unpremultiplied, or opaque when the image has no alpha.
bool canConvertDecoded(const EncodedInfo& encoded, const SkImageInfo& dst);

// Orients and converts stored pixels (RGBA unpremultiplied, or grey) into dst.
void convertDecoded(const EncodedInfo& encoded, const uint8_t* src, size_t srcRowBytes,
                    const SkImageInfo& dst, void* dstPixels, size_t dstRowBytes);

} // namespace skc

#include "src/codec/ExifOrientation.h"

#include <cstring>

namespace skc {

Origin parseExifOrientation(const uint8_t* data, size_t size) {
    constexpr size_t kExifHeader = 6;
    constexpr uint16_t kOrientationTag = 0x0112;
    if (!data || size < kExifHeader + 8 || std::memcmp(data, "Exif\0\0", kExifHeader) != 0) {
        return Origin::kTopLeft;
    }
    const uint8_t* tiff = data + kExifHeader;
    size_t tiffSize = size - kExifHeader;
    bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) {
        return Origin::kTopLeft;
    }
    const auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1]);
    };
    const auto u32 = [&](size_t at) {
        return little ? uint32_t{tiff[at]} | uint32_t{tiff[at + 1]} << 8 | uint32_t{tiff[at + 2]} << 16 |
                            uint32_t{tiff[at + 3]} << 24
                      : uint32_t{tiff[at]} << 24 | uint32_t{tiff[at + 1]} << 16 |
                            uint32_t{tiff[at + 2]} << 8 | tiff[at + 3];
    };
    size_t ifd = u32(4);
    if (ifd > tiffSize || tiffSize - ifd < 2) {
        return Origin::kTopLeft;
    }
    uint16_t count = u16(ifd);
    for (uint16_t i = 0; i < count; ++i) {
        size_t entry = ifd + 2 + static_cast<size_t>(i) * 12;
        if (entry > tiffSize || tiffSize - entry < 12) {
            break;
        }
        if (u16(entry) == kOrientationTag) {
            uint16_t value = u16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<Origin>(value) : Origin::kTopLeft;
        }
    }
    return Origin::kTopLeft;
}

} // namespace skc

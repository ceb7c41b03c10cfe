#include "src/codec/BmpImage.h"

#include "src/codec/Codec.h"

#include <algorithm>
#include <bit>

namespace skc {

namespace {

enum Compression : uint32_t {
    kRgb = 0,
    kRunLength8 = 1,
    kRunLength4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

constexpr size_t kCoreHeader = 12;
constexpr size_t kInfoHeader = 40;

uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t u32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The masked bits scaled to 0..255.
uint8_t channel(uint32_t value, uint32_t mask) {
    if (!mask) {
        return 0;
    }
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    uint32_t v = (value & mask) >> shift;
    uint32_t max = bits >= 32 ? UINT32_MAX : (1u << bits) - 1;
    return static_cast<uint8_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
}

} // namespace

bool BmpImage::parse(const uint8_t* data, size_t size, size_t headerOffset, size_t pixelOffset, bool inIcon) {
    fData = data;
    fSize = size;
    fInIcon = inIcon;
    if (headerOffset > size || size - headerOffset < 4) {
        return false;
    }
    const uint8_t* header = data + headerOffset;
    size_t headerSize = u32(header);
    if (headerSize > size - headerOffset || (headerSize != kCoreHeader && headerSize < kInfoHeader)) {
        return false;
    }
    int64_t width, height;
    uint16_t planes;
    size_t paletteEntrySize = 4;
    uint32_t colorsUsed = 0;
    if (headerSize == kCoreHeader) {
        width = u16(header + 4);
        height = u16(header + 6);
        planes = u16(header + 8);
        fBitsPerPixel = u16(header + 10);
        paletteEntrySize = 3;
    } else {
        width = static_cast<int32_t>(u32(header + 4));
        height = static_cast<int32_t>(u32(header + 8));
        planes = u16(header + 12);
        fBitsPerPixel = u16(header + 14);
        fCompression = u32(header + 16);
        colorsUsed = u32(header + 32);
    }
    if (planes != 1) {
        return false;
    }
    fTopDown = height < 0;
    height = height < 0 ? -height : height;
    if (inIcon) {
        height /= 2;
    }
    if (!Codec::ValidSize(width, height)) {
        return false;
    }
    fWidth = static_cast<int>(width);
    fHeight = static_cast<int>(height);

    size_t masksEnd = headerOffset + headerSize;
    switch (fCompression) {
    case kRgb:
        if (fBitsPerPixel == 16) {
            fMasks = {0x7c00, 0x03e0, 0x001f, 0};
        } else if (fBitsPerPixel == 24 || fBitsPerPixel == 32) {
            fMasks = {0xff0000, 0xff00, 0xff, fBitsPerPixel == 32 ? 0xff000000u : 0};
        } else if (fBitsPerPixel != 1 && fBitsPerPixel != 4 && fBitsPerPixel != 8) {
            return false;
        }
        break;
    case kBitFields:
    case kAlphaBitFields: {
        if (fBitsPerPixel != 16 && fBitsPerPixel != 32) {
            return false;
        }
        // Masks follow a 40-byte header; later headers hold them.
        size_t maskOffset = headerOffset + kInfoHeader;
        size_t maskCount = fCompression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
        if (maskOffset + 4 * maskCount > size) {
            return false;
        }
        fMasks = {u32(data + maskOffset), u32(data + maskOffset + 4), u32(data + maskOffset + 8),
                  maskCount == 4 ? u32(data + maskOffset + 12) : 0};
        if (headerSize == kInfoHeader) {
            masksEnd += 4 * maskCount;
        }
        break;
    }
    case kRunLength8:
    case kRunLength4:
        if (fBitsPerPixel != (fCompression == kRunLength8 ? 8 : 4) || fTopDown) {
            return false;
        }
        break;
    default:
        return false;
    }

    if (fBitsPerPixel <= 8) {
        size_t maxColors = size_t{1} << fBitsPerPixel;
        size_t colors = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
        size_t available = masksEnd <= size ? (size - masksEnd) / paletteEntrySize : 0;
        colors = std::min(colors, available);
        for (size_t i = 0; i < colors; ++i) {
            const uint8_t* entry = data + masksEnd + i * paletteEntrySize;
            // Blue, green, red; kept as 0xRRGGBB.
            fPalette.push_back(uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | uint32_t{entry[0]});
        }
        masksEnd += fPalette.size() * paletteEntrySize;
    }
    fPixelOffset = pixelOffset ? pixelOffset : masksEnd;
    fRowBytes = (static_cast<size_t>(fWidth) * fBitsPerPixel + 31) / 32 * 4;
    fAlphaInData = this->alphaInData();
    fHasAlpha = fCompression == kRunLength8 || fCompression == kRunLength4 || inIcon || fAlphaInData;
    return fPixelOffset <= size;
}

// 32-bit pixels often carry an unused fourth byte; it is alpha only when some pixel sets it.
bool BmpImage::alphaInData() const {
    if (!fMasks.alpha || fBitsPerPixel != 32 || fPixelOffset > fSize) {
        return false;
    }
    size_t end = std::min(fSize, fPixelOffset + fRowBytes * static_cast<size_t>(fHeight));
    for (size_t at = fPixelOffset; at + 4 <= end; at += 4) {
        if (u32(fData + at) & fMasks.alpha) {
            return true;
        }
    }
    return false;
}

uint32_t BmpImage::readPixel(const uint8_t* row, int x) const {
    switch (fBitsPerPixel) {
    case 1:
        return row[x >> 3] >> (7 - (x & 7)) & 1;
    case 4:
        return row[x >> 1] >> (x & 1 ? 0 : 4) & 0xf;
    case 8:
        return row[x];
    case 16:
        return u16(row + 2 * x);
    case 24:
        return uint32_t{row[3 * x]} | uint32_t{row[3 * x + 1]} << 8 | uint32_t{row[3 * x + 2]} << 16;
    default:
        return u32(row + 4 * static_cast<size_t>(x));
    }
}

void BmpImage::writeMasked(uint32_t value, uint8_t* out) const {
    out[0] = channel(value, fMasks.red);
    out[1] = channel(value, fMasks.green);
    out[2] = channel(value, fMasks.blue);
    out[3] = fAlphaInData ? channel(value, fMasks.alpha) : 255;
}

void BmpImage::writeIndexed(uint32_t index, uint8_t* out) const {
    if (index < fPalette.size()) {
        uint32_t color = fPalette[index];
        out[0] = static_cast<uint8_t>(color >> 16);
        out[1] = static_cast<uint8_t>(color >> 8);
        out[2] = static_cast<uint8_t>(color);
        out[3] = 255;
    }
}

bool BmpImage::decode(uint8_t* dst, size_t rowBytes) const {
    bool decoded = fCompression == kRunLength8 || fCompression == kRunLength4
                       ? this->decodeRunLength(dst, rowBytes)
                       : this->decodeRows(dst, rowBytes);
    if (decoded && fInIcon && !fAlphaInData) {
        this->applyIconMask(dst, rowBytes);
    }
    return decoded;
}

bool BmpImage::decodeRows(uint8_t* dst, size_t rowBytes) const {
    bool anyRow = false;
    for (int stored = 0; stored < fHeight; ++stored) {
        size_t offset = fPixelOffset + static_cast<size_t>(stored) * fRowBytes;
        if (offset > fSize || fSize - offset < fRowBytes) {
            break;
        }
        const uint8_t* row = fData + offset;
        int y = fTopDown ? stored : fHeight - 1 - stored;
        uint8_t* out = dst + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < fWidth; ++x) {
            uint32_t value = this->readPixel(row, x);
            uint8_t* p = out + 4 * static_cast<size_t>(x);
            if (fBitsPerPixel <= 8) {
                this->writeIndexed(value, p);
            } else {
                writeMasked(value, p);
            }
        }
        anyRow = true;
    }
    return anyRow;
}

bool BmpImage::decodeRunLength(uint8_t* dst, size_t rowBytes) const {
    bool four = fCompression == kRunLength4;
    int x = 0;
    int y = fHeight - 1;
    size_t at = fPixelOffset;
    bool any = false;
    const auto put = [&](uint32_t index) {
        if (x < fWidth && y >= 0) {
            this->writeIndexed(index, dst + static_cast<size_t>(y) * rowBytes + 4 * static_cast<size_t>(x));
            any = true;
        }
        ++x;
    };
    while (y >= 0 && at + 2 <= fSize) {
        uint8_t count = fData[at];
        uint8_t value = fData[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                put(four ? (i & 1 ? value & 0xf : value >> 4) : value);
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            --y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > fSize) {
                break;
            }
            x += fData[at];
            y -= fData[at + 1];
            at += 2;
        } else {
            size_t bytes = four ? (value + 1u) / 2 : value;
            if (at + bytes > fSize) {
                break;
            }
            for (int i = 0; i < value; ++i) {
                put(four ? (i & 1 ? fData[at + i / 2] & 0xf : fData[at + i / 2] >> 4) : fData[at + i]);
            }
            // Absolute runs are padded to whole 16-bit words.
            at += (bytes + 1) & ~size_t{1};
        }
    }
    return any;
}

// Icons below 32 bits take their transparency from the 1-bit mask after the pixels.
void BmpImage::applyIconMask(uint8_t* dst, size_t rowBytes) const {
    size_t maskRowBytes = (static_cast<size_t>(fWidth) + 31) / 32 * 4;
    size_t maskOffset = fPixelOffset + fRowBytes * static_cast<size_t>(fHeight);
    for (int stored = 0; stored < fHeight; ++stored) {
        size_t offset = maskOffset + static_cast<size_t>(stored) * maskRowBytes;
        if (offset > fSize || fSize - offset < maskRowBytes) {
            return;
        }
        int y = fTopDown ? stored : fHeight - 1 - stored;
        uint8_t* out = dst + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < fWidth; ++x) {
            if (fData[offset + (x >> 3)] >> (7 - (x & 7)) & 1) {
                out[4 * static_cast<size_t>(x) + 3] = 0;
            }
        }
    }
}

} // namespace skc

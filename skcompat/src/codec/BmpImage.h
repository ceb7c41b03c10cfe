#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skc {

// A device-independent bitmap: the pixel format of BMP files and of the bitmaps inside ICO files.
// Reads 1, 4 and 8 bit palettes (plain or run-length encoded), 16 and 32 bit pixels with or without
// bit masks, and 24 bit pixels; rows the data does not reach stay transparent.
class BmpImage {
public:
    // data holds the whole file; the header starts at headerOffset. pixelOffset is where the pixels
    // start (0: right after the header and palette). In ICO files the stored height counts the
    // transparency mask that follows the pixels too.
    bool parse(const uint8_t* data, size_t size, size_t headerOffset, size_t pixelOffset, bool inIcon);

    int width() const { return fWidth; }
    int height() const { return fHeight; }
    bool hasAlpha() const { return fHasAlpha; }

    // Writes RGBA unpremultiplied rows into dst (zeroed beforehand); false when no row could be read.
    bool decode(uint8_t* dst, size_t rowBytes) const;

private:
    struct Masks {
        uint32_t red, green, blue, alpha;
    };

    uint32_t readPixel(const uint8_t* row, int x) const;
    void writeMasked(uint32_t value, uint8_t* out) const;
    // Palette indices beyond the palette leave the pixel transparent.
    void writeIndexed(uint32_t index, uint8_t* out) const;
    bool decodeRows(uint8_t* dst, size_t rowBytes) const;
    bool decodeRunLength(uint8_t* dst, size_t rowBytes) const;
    void applyIconMask(uint8_t* dst, size_t rowBytes) const;
    bool alphaInData() const;

    const uint8_t* fData = nullptr;
    size_t fSize = 0;
    int fWidth = 0;
    int fHeight = 0;
    bool fTopDown = false;
    int fBitsPerPixel = 0;
    uint32_t fCompression = 0;
    Masks fMasks{};
    std::vector<uint32_t> fPalette;
    size_t fPixelOffset = 0;
    size_t fRowBytes = 0;
    bool fInIcon = false;
    // 32-bit pixels whose fourth byte is set somewhere: it is alpha.
    bool fAlphaInData = false;
    bool fHasAlpha = false;
};

} // namespace skc

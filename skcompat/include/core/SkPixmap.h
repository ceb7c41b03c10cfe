#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkRect.h"
#include "include/core/SkSize.h"

#include <cstddef>
#include <cstdint>

class SkColorSpace;

// Pixel address, row bytes and SkImageInfo; does not own the pixels.
class SK_API SkPixmap {
public:
    SkPixmap() = default;
    SkPixmap(const SkImageInfo& info, const void* addr, size_t rowBytes)
        : fPixels(addr), fRowBytes(rowBytes), fInfo(info) {}

    void reset();
    void reset(const SkImageInfo& info, const void* addr, size_t rowBytes);
    void setColorSpace(sk_sp<SkColorSpace> colorSpace);

    // subset receives the part of this pixmap inside area; false when they do not meet.
    [[nodiscard]] bool extractSubset(SkPixmap* subset, const SkIRect& area) const;

    const SkImageInfo& info() const { return fInfo; }
    size_t rowBytes() const { return fRowBytes; }
    const void* addr() const { return fPixels; }

    int width() const { return fInfo.width(); }
    int height() const { return fInfo.height(); }
    SkISize dimensions() const { return fInfo.dimensions(); }
    SkColorType colorType() const { return fInfo.colorType(); }
    SkAlphaType alphaType() const { return fInfo.alphaType(); }
    SkColorSpace* colorSpace() const { return fInfo.colorSpace(); }
    sk_sp<SkColorSpace> refColorSpace() const { return fInfo.refColorSpace(); }
    bool isOpaque() const { return fInfo.isOpaque(); }
    SkIRect bounds() const { return SkIRect::MakeWH(this->width(), this->height()); }

    int rowBytesAsPixels() const { return static_cast<int>(fRowBytes >> this->shiftPerPixel()); }
    int shiftPerPixel() const { return fInfo.shiftPerPixel(); }
    size_t computeByteSize() const { return fInfo.computeByteSize(fRowBytes); }

    // True when every pixel has alpha 1, whatever the alpha type says.
    bool computeIsOpaque() const;

    // Unpremultiplied colour of the pixel, 8 bits per channel; 0 outside the pixmap or without pixels.
    SkColor getColor(int x, int y) const;
    // Unpremultiplied colour of the pixel in floats.
    SkColor4f getColor4f(int x, int y) const;
    float getAlphaf(int x, int y) const;

    const void* addr(int x, int y) const {
        return static_cast<const char*>(fPixels) + fInfo.computeOffset(x, y, fRowBytes);
    }

    const uint8_t* addr8() const { return static_cast<const uint8_t*>(fPixels); }
    const uint16_t* addr16() const { return static_cast<const uint16_t*>(fPixels); }
    const uint32_t* addr32() const { return static_cast<const uint32_t*>(fPixels); }
    const uint64_t* addr64() const { return static_cast<const uint64_t*>(fPixels); }
    const uint16_t* addrF16() const { return static_cast<const uint16_t*>(fPixels); }

    const uint8_t* addr8(int x, int y) const { return static_cast<const uint8_t*>(this->addr(x, y)); }
    const uint16_t* addr16(int x, int y) const { return static_cast<const uint16_t*>(this->addr(x, y)); }
    const uint32_t* addr32(int x, int y) const { return static_cast<const uint32_t*>(this->addr(x, y)); }
    const uint64_t* addr64(int x, int y) const { return static_cast<const uint64_t*>(this->addr(x, y)); }
    const uint16_t* addrF16(int x, int y) const { return static_cast<const uint16_t*>(this->addr(x, y)); }

    void* writable_addr() const { return const_cast<void*>(fPixels); }
    void* writable_addr(int x, int y) const { return const_cast<void*>(this->addr(x, y)); }
    uint8_t* writable_addr8(int x, int y) const { return const_cast<uint8_t*>(this->addr8(x, y)); }
    uint16_t* writable_addr16(int x, int y) const { return const_cast<uint16_t*>(this->addr16(x, y)); }
    uint32_t* writable_addr32(int x, int y) const { return const_cast<uint32_t*>(this->addr32(x, y)); }
    uint64_t* writable_addr64(int x, int y) const { return const_cast<uint64_t*>(this->addr64(x, y)); }
    uint16_t* writable_addrF16(int x, int y) const { return const_cast<uint16_t*>(this->addrF16(x, y)); }

    // Copies the pixels from (srcX, srcY) into dst, converting colour and alpha type. False when
    // either side has no pixels, the types cannot be converted or the rectangles do not meet.
    bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX = 0,
                    int srcY = 0) const;
    bool readPixels(const SkPixmap& dst, int srcX, int srcY) const {
        return this->readPixels(dst.info(), dst.writable_addr(), dst.rowBytes(), srcX, srcY);
    }
    bool readPixels(const SkPixmap& dst) const {
        return this->readPixels(dst.info(), dst.writable_addr(), dst.rowBytes(), 0, 0);
    }

    // Fills the pixels (inside subset) with the colour; false without pixels or for an empty subset.
    bool erase(SkColor color, const SkIRect& subset) const;
    bool erase(SkColor color) const { return this->erase(color, this->bounds()); }
    bool erase(const SkColor4f& color, const SkIRect* subset = nullptr) const;

private:
    const void* fPixels = nullptr;
    size_t fRowBytes = 0;
    SkImageInfo fInfo;
};

#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPixelRef.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkTileMode.h"

#include <cstddef>
#include <cstdint>

class SkImage;
class SkMatrix;
class SkShader;

// Mutable pixels described by an SkImageInfo; copies share the pixel memory (an SkPixelRef).
class SK_API SkBitmap {
public:
    SkBitmap();
    SkBitmap(const SkBitmap& src);
    SkBitmap(SkBitmap&& src);
    ~SkBitmap();

    SkBitmap& operator=(const SkBitmap& src);
    SkBitmap& operator=(SkBitmap&& src);

    void swap(SkBitmap& other);

    const SkPixmap& pixmap() const { return fPixmap; }
    const SkImageInfo& info() const { return fPixmap.info(); }
    int width() const { return fPixmap.width(); }
    int height() const { return fPixmap.height(); }
    SkColorType colorType() const { return fPixmap.colorType(); }
    SkAlphaType alphaType() const { return fPixmap.alphaType(); }
    SkColorSpace* colorSpace() const { return fPixmap.colorSpace(); }
    sk_sp<SkColorSpace> refColorSpace() const { return fPixmap.refColorSpace(); }
    int bytesPerPixel() const { return fPixmap.info().bytesPerPixel(); }
    int rowBytesAsPixels() const { return fPixmap.rowBytesAsPixels(); }
    int shiftPerPixel() const { return fPixmap.shiftPerPixel(); }
    size_t rowBytes() const { return fPixmap.rowBytes(); }
    SkISize dimensions() const { return fPixmap.dimensions(); }
    SkIRect bounds() const { return fPixmap.bounds(); }
    void getBounds(SkRect* bounds) const;
    void getBounds(SkIRect* bounds) const;

    // No width or height.
    bool empty() const { return fPixmap.info().isEmpty(); }
    // No pixel memory.
    bool isNull() const { return nullptr == fPixelRef; }
    bool drawsNothing() const { return this->empty() || this->isNull(); }

    void* getPixels() const { return fPixmap.writable_addr(); }
    size_t computeByteSize() const { return fPixmap.computeByteSize(); }

    bool isOpaque() const { return SkAlphaTypeIsOpaque(this->alphaType()); }
    bool isImmutable() const;
    void setImmutable();

    // Changes the alpha type when it suits the colour type; the pixels stay.
    bool setAlphaType(SkAlphaType alphaType);

    // Drops the pixels and the info.
    void reset();

    // Sets the info and drops the pixels; rowBytes 0 means minRowBytes. False (and reset) when the
    // info is invalid or rowBytes too small.
    bool setInfo(const SkImageInfo& imageInfo, size_t rowBytes = 0);

    [[nodiscard]] bool tryAllocPixels(const SkImageInfo& info, size_t rowBytes);
    void allocPixels(const SkImageInfo& info, size_t rowBytes);
    [[nodiscard]] bool tryAllocPixels(const SkImageInfo& info) { return this->tryAllocPixels(info, 0); }
    void allocPixels(const SkImageInfo& info) { this->allocPixels(info, 0); }
    [[nodiscard]] bool tryAllocN32Pixels(int width, int height, bool isOpaque = false);
    void allocN32Pixels(int width, int height, bool isOpaque = false);
    // Allocates for the current info.
    [[nodiscard]] bool tryAllocPixels() { return this->tryAllocPixels(this->info(), this->rowBytes()); }
    void allocPixels() { this->allocPixels(this->info(), this->rowBytes()); }

    // Uses the caller's pixels; releaseProc(pixels, context) is called when no bitmap uses them any more
    // (or at once on failure).
    bool installPixels(const SkImageInfo& info, void* pixels, size_t rowBytes,
                       void (*releaseProc)(void* addr, void* context), void* context);
    bool installPixels(const SkImageInfo& info, void* pixels, size_t rowBytes) {
        return this->installPixels(info, pixels, rowBytes, nullptr, nullptr);
    }
    bool installPixels(const SkPixmap& pixmap);

    // Replaces the pixel address, keeping the info; null drops the pixels.
    void setPixels(void* pixels);

    SkPixelRef* pixelRef() const { return fPixelRef.get(); }
    SkIPoint pixelRefOrigin() const;
    void setPixelRef(sk_sp<SkPixelRef> pixelRef, int dx, int dy);

    bool readyToDraw() const { return this->getPixels() != nullptr; }
    uint32_t getGenerationID() const;
    void notifyPixelsChanged() const;

    void eraseColor(SkColor4f color) const;
    void eraseColor(SkColor color) const;
    void eraseARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) const { this->eraseColor(SkColorSetARGB(a, r, g, b)); }
    void erase(SkColor4f color, const SkIRect& area) const;
    void erase(SkColor color, const SkIRect& area) const;

    SkColor getColor(int x, int y) const { return fPixmap.getColor(x, y); }
    SkColor4f getColor4f(int x, int y) const { return fPixmap.getColor4f(x, y); }
    float getAlphaf(int x, int y) const { return fPixmap.getAlphaf(x, y); }

    void* getAddr(int x, int y) const;
    uint32_t* getAddr32(int x, int y) const { return fPixmap.writable_addr32(x, y); }
    uint16_t* getAddr16(int x, int y) const { return fPixmap.writable_addr16(x, y); }
    uint8_t* getAddr8(int x, int y) const { return fPixmap.writable_addr8(x, y); }

    // dst shares the pixels inside subset; false when the bitmap has none there.
    bool extractSubset(SkBitmap* dst, const SkIRect& subset) const;

    bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX,
                    int srcY) const;
    bool readPixels(const SkPixmap& dst, int srcX, int srcY) const;
    bool readPixels(const SkPixmap& dst) const { return this->readPixels(dst, 0, 0); }

    bool writePixels(const SkPixmap& src, int dstX, int dstY);
    bool writePixels(const SkPixmap& src) { return this->writePixels(src, 0, 0); }

    // pixmap receives the pixels when the bitmap has them.
    bool peekPixels(SkPixmap* pixmap) const;

    // An image of the pixels: shared when immutable, copied otherwise.
    sk_sp<SkImage> asImage() const;

    sk_sp<SkShader> makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                               const SkMatrix* localMatrix = nullptr) const;
    sk_sp<SkShader> makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                               const SkMatrix& localMatrix) const;
    sk_sp<SkShader> makeShader(const SkSamplingOptions& sampling, const SkMatrix& localMatrix) const;
    sk_sp<SkShader> makeShader(const SkSamplingOptions& sampling,
                               const SkMatrix* localMatrix = nullptr) const;

private:
    sk_sp<SkPixelRef> fPixelRef;
    SkPixmap fPixmap;
};

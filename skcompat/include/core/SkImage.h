#pragma once

#include "include/core/SkImageInfo.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkSize.h"
#include "include/core/SkTileMode.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class GrDirectContext;
class GrRecordingContext;
class SkBitmap;
class SkData;
class SkMatrix;
class SkPixelRef;
class SkShader;

namespace skc {
class ImageAccess;
class MipChain;
} // namespace skc

// Immutable raster pixels; safe to draw from several threads at once.
class SK_API SkImage : public SkRefCnt {
public:
    typedef void* ReleaseContext;
    typedef void (*RasterReleaseProc)(const void* pixels, ReleaseContext);

    enum CachingHint {
        kAllow_CachingHint,
        kDisallow_CachingHint,
    };

    // Copies the pixels; null when the pixmap has none or its info is invalid.
    static sk_sp<SkImage> MakeRasterCopy(const SkPixmap& pixmap);
    // Shares pixels held in data, which must hold info's byte size at rowBytes.
    static sk_sp<SkImage> MakeRasterData(const SkImageInfo& info, sk_sp<SkData> pixels, size_t rowBytes);
    // Uses the caller's pixels, calling rasterReleaseProc when the image goes away (or at once on failure).
    static sk_sp<SkImage> MakeFromRaster(const SkPixmap& pixmap, RasterReleaseProc rasterReleaseProc,
                                         ReleaseContext releaseContext);
    // Shares an immutable bitmap's pixels; copies a mutable one.
    static sk_sp<SkImage> MakeFromBitmap(const SkBitmap& bitmap);

    ~SkImage() override;

    const SkImageInfo& imageInfo() const { return fPixmap.info(); }
    int width() const { return fPixmap.width(); }
    int height() const { return fPixmap.height(); }
    SkISize dimensions() const { return fPixmap.dimensions(); }
    SkIRect bounds() const { return fPixmap.bounds(); }
    uint32_t uniqueID() const { return fUniqueID; }
    SkAlphaType alphaType() const { return fPixmap.alphaType(); }
    SkColorType colorType() const { return fPixmap.colorType(); }
    SkColorSpace* colorSpace() const { return fPixmap.colorSpace(); }
    sk_sp<SkColorSpace> refColorSpace() const { return fPixmap.refColorSpace(); }
    bool isAlphaOnly() const { return fPixmap.colorType() == kAlpha_8_SkColorType; }
    bool isOpaque() const { return fPixmap.isOpaque(); }

    // Snapshots of GPU surfaces; their pixels can be read but not peeked.
    bool isTextureBacked() const { return fTextureBacked; }
    bool isLazyGenerated() const { return false; }
    bool isValid(GrRecordingContext*) const { return true; }

    sk_sp<SkShader> makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                               const SkMatrix* localMatrix = nullptr) const;
    sk_sp<SkShader> makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                               const SkMatrix& localMatrix) const;
    sk_sp<SkShader> makeShader(const SkSamplingOptions& sampling, const SkMatrix& localMatrix) const;
    sk_sp<SkShader> makeShader(const SkSamplingOptions& sampling,
                               const SkMatrix* localMatrix = nullptr) const;

    // pixmap receives the image's pixels (read-only); false for texture-backed images.
    bool peekPixels(SkPixmap* pixmap) const;

    // Copies pixels from (srcX, srcY) into dst, converting colour and alpha type.
    bool readPixels(GrDirectContext* context, const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes,
                    int srcX, int srcY, CachingHint cachingHint = kAllow_CachingHint) const;
    bool readPixels(GrDirectContext* context, const SkPixmap& dst, int srcX, int srcY,
                    CachingHint cachingHint = kAllow_CachingHint) const;
    bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY,
                    CachingHint cachingHint = kAllow_CachingHint) const;
    bool readPixels(const SkPixmap& dst, int srcX, int srcY,
                    CachingHint cachingHint = kAllow_CachingHint) const;

    // The pixels inside subset, shared; null when subset is empty or leaves the image.
    sk_sp<SkImage> makeSubset(const SkIRect& subset, GrDirectContext* direct = nullptr) const;

    sk_sp<SkImage> makeNonTextureImage() const;
    sk_sp<SkImage> makeRasterImage(CachingHint cachingHint = kDisallow_CachingHint) const;

private:
    friend class skc::ImageAccess;

    SkImage(const SkPixmap& pixmap, sk_sp<SkData> data, sk_sp<SkPixelRef> pixelRef);

    SkPixmap fPixmap;
    sk_sp<SkData> fData;
    sk_sp<SkPixelRef> fPixelRef;
    uint32_t fUniqueID;
    std::unique_ptr<skc::MipChain> fMips;
    bool fTextureBacked = false;
};

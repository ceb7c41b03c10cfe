#pragma once

#include "include/core/SkImageInfo.h"
#include "include/core/SkRefCnt.h"

#include <cstddef>
#include <memory>

class SkBitmap;
class SkCanvas;
class SkImage;
class SkPixmap;
class SkSurfaceProps;

// Raster pixels with a canvas that draws into them.
class SK_API SkSurface : public SkRefCnt {
public:
    // Allocates zeroed pixels; rowBytes 0 means as tight as possible. Null for an info that cannot be
    // drawn into or a rowBytes too small for it.
    static sk_sp<SkSurface> MakeRaster(const SkImageInfo& imageInfo, size_t rowBytes,
                                       const SkSurfaceProps* props);
    static sk_sp<SkSurface> MakeRaster(const SkImageInfo& imageInfo, const SkSurfaceProps* props = nullptr) {
        return MakeRaster(imageInfo, 0, props);
    }
    static sk_sp<SkSurface> MakeRasterN32Premul(int width, int height, const SkSurfaceProps* props = nullptr);
    // Draws into the caller's pixels, which must outlive the surface.
    static sk_sp<SkSurface> MakeRasterDirect(const SkImageInfo& imageInfo, void* pixels, size_t rowBytes,
                                             const SkSurfaceProps* props = nullptr);

    ~SkSurface() override;

    int width() const;
    int height() const;
    SkImageInfo imageInfo() const;

    // The same canvas every call.
    SkCanvas* getCanvas();
    // A copy of the current pixels as an image.
    sk_sp<SkImage> makeImageSnapshot();
    // A new raster surface for info.
    sk_sp<SkSurface> makeSurface(const SkImageInfo& imageInfo);

    bool peekPixels(SkPixmap* pixmap);
    bool readPixels(const SkPixmap& dst, int srcX, int srcY);
    bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY);
    bool readPixels(const SkBitmap& dst, int srcX, int srcY);

    // Raster drawing is finished when each call returns; nothing is pending.
    void flush() {}

private:
    explicit SkSurface(std::unique_ptr<SkBitmap> bitmap);

    std::unique_ptr<SkBitmap> fBitmap;
    std::unique_ptr<SkCanvas> fCanvas;
};

#pragma once

#include "include/core/SkImageInfo.h"
#include "include/core/SkRefCnt.h"
#include "include/gpu/GrTypes.h"

#include <cstddef>
#include <memory>

class GrBackendRenderTarget;
class GrRecordingContext;
class SkBitmap;
class SkCanvas;
class SkImage;
class SkPixmap;
class SkSurfaceProps;

namespace skc {
class Device;
}

// Pixels with a canvas that draws into them. GPU surfaces keep their pixels in CPU memory too and
// copy them to their framebuffer when flushed; their pixels cannot be peeked, only read.
class SK_API SkSurface : public SkRefCnt {
public:
    typedef void* ReleaseContext;
    typedef void (*RenderTargetReleaseProc)(ReleaseContext);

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

    // A surface that draws into the caller's OpenGL framebuffer (RGBA 8888 over a GL_RGBA8 framebuffer
    // only). Null without a usable context or for other formats; releaseProc is called when the surface
    // goes away (or at once on failure).
    static sk_sp<SkSurface> MakeFromBackendRenderTarget(
        GrRecordingContext* context, const GrBackendRenderTarget& backendRenderTarget, GrSurfaceOrigin origin,
        SkColorType colorType, sk_sp<SkColorSpace> colorSpace, const SkSurfaceProps* surfaceProps,
        RenderTargetReleaseProc releaseProc = nullptr, ReleaseContext releaseContext = nullptr);
    // A GPU surface of the context's own (RGBA or BGRA 8888); null without a usable context.
    static sk_sp<SkSurface> MakeRenderTarget(GrRecordingContext* context, SkBudgeted budgeted,
                                             const SkImageInfo& imageInfo, int sampleCount,
                                             GrSurfaceOrigin surfaceOrigin,
                                             const SkSurfaceProps* surfaceProps,
                                             bool shouldCreateWithMips = false);
    static sk_sp<SkSurface> MakeRenderTarget(GrRecordingContext* context, SkBudgeted budgeted,
                                             const SkImageInfo& imageInfo) {
        return MakeRenderTarget(context, budgeted, imageInfo, 0, kBottomLeft_GrSurfaceOrigin, nullptr);
    }

    ~SkSurface() override;

    int width() const;
    int height() const;
    SkImageInfo imageInfo() const;

    // The same canvas every call.
    SkCanvas* getCanvas();
    // A copy of the current pixels as an image (one that cannot be peeked for GPU surfaces).
    sk_sp<SkImage> makeImageSnapshot();
    // A new surface like this one (raster or GPU) for info.
    sk_sp<SkSurface> makeSurface(const SkImageInfo& imageInfo);

    bool peekPixels(SkPixmap* pixmap);
    bool readPixels(const SkPixmap& dst, int srcX, int srcY);
    bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY);
    bool readPixels(const SkBitmap& dst, int srcX, int srcY);

    // Drawing is finished when each call returns; GPU surfaces copy their pixels to the framebuffer
    // they wrap. The callbacks of info run before flush returns.
    GrSemaphoresSubmitted flush(const GrFlushInfo& info);
    void flush() { this->flush(GrFlushInfo()); }
    void flushAndSubmit() { this->flush(); }

private:
    explicit SkSurface(std::unique_ptr<SkBitmap> bitmap);
    SkSurface(std::unique_ptr<SkBitmap> bitmap, sk_sp<GrRecordingContext> context,
              std::unique_ptr<skc::Device> device, RenderTargetReleaseProc releaseProc,
              ReleaseContext releaseContext);

    std::unique_ptr<SkBitmap> fBitmap;
    std::unique_ptr<SkCanvas> fCanvas;
    // GPU surfaces only.
    sk_sp<GrRecordingContext> fContext;
    RenderTargetReleaseProc fReleaseProc = nullptr;
    ReleaseContext fReleaseContext = nullptr;
};

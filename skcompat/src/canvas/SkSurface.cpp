#include "include/core/SkSurface.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPixmap.h"
#include "include/gpu/GrRecordingContext.h"
#include "src/canvas/Device.h"
#include "src/image/ImageAccess.h"

namespace {

bool drawable(const SkImageInfo& info) {
    return info.width() > 0 && info.height() > 0 && info.colorType() != kUnknown_SkColorType &&
           SkColorTypeValidateAlphaType(info.colorType(), info.alphaType());
}

// skia's limits for raster surfaces: sides up to a quarter of the int range, rows at least as long as
// the pixels (0 asks for exactly that) and no more than 2^31 - 1 bytes of pixels in all.
bool withinRasterLimits(const SkImageInfo& info, size_t rowBytes) {
    constexpr int kMaxDimension = SK_MaxS32 >> 2;
    if (!drawable(info) || info.width() > kMaxDimension || info.height() > kMaxDimension) {
        return false;
    }
    const uint64_t minRowBytes = uint64_t(info.width()) * uint64_t(info.bytesPerPixel());
    const uint64_t rowStride = rowBytes ? rowBytes : minRowBytes;
    return rowStride >= minRowBytes && rowStride * uint64_t(info.height()) <= uint64_t(SK_MaxS32);
}

} // namespace

SkSurface::SkSurface(std::unique_ptr<SkBitmap> bitmap)
    : fBitmap(std::move(bitmap)), fCanvas(std::make_unique<SkCanvas>(*fBitmap)) {}

SkSurface::SkSurface(std::unique_ptr<SkBitmap> bitmap, sk_sp<GrRecordingContext> context,
                     std::unique_ptr<skc::Device> device, RenderTargetReleaseProc releaseProc,
                     ReleaseContext releaseContext)
    : fBitmap(std::move(bitmap)), fCanvas(std::make_unique<SkCanvas>(std::move(device))),
      fContext(std::move(context)), fReleaseProc(releaseProc), fReleaseContext(releaseContext) {}

SkSurface::~SkSurface() {
    // The canvas composites open layers as it goes, before the framebuffer is given back.
    fCanvas.reset();
    if (fReleaseProc) {
        fReleaseProc(fReleaseContext);
    }
}

sk_sp<SkSurface> SkSurface::MakeRaster(const SkImageInfo& imageInfo, size_t rowBytes, const SkSurfaceProps*) {
    if (!withinRasterLimits(imageInfo, rowBytes)) {
        return nullptr;
    }
    auto bitmap = std::make_unique<SkBitmap>();
    if (!bitmap->tryAllocPixels(imageInfo, rowBytes)) {
        return nullptr;
    }
    // Freshly allocated pixels are zero: transparent already.
    return sk_sp<SkSurface>(new SkSurface(std::move(bitmap)));
}

sk_sp<SkSurface> SkSurface::MakeRasterN32Premul(int width, int height, const SkSurfaceProps* props) {
    return MakeRaster(SkImageInfo::MakeN32Premul(width, height), 0, props);
}

sk_sp<SkSurface> SkSurface::MakeRasterDirect(const SkImageInfo& imageInfo, void* pixels, size_t rowBytes,
                                             const SkSurfaceProps*) {
    if (!withinRasterLimits(imageInfo, rowBytes)) {
        return nullptr;
    }
    auto bitmap = std::make_unique<SkBitmap>();
    if (!pixels || !bitmap->installPixels(imageInfo, pixels, rowBytes)) {
        return nullptr;
    }
    return sk_sp<SkSurface>(new SkSurface(std::move(bitmap)));
}

int SkSurface::width() const {
    return fBitmap->width();
}

int SkSurface::height() const {
    return fBitmap->height();
}

SkImageInfo SkSurface::imageInfo() const {
    return fBitmap->info();
}

SkCanvas* SkSurface::getCanvas() {
    return fCanvas.get();
}

sk_sp<SkImage> SkSurface::makeImageSnapshot() {
    return fContext ? skc::ImageAccess::MakeTextureBackedCopy(fBitmap->pixmap())
                    : SkImage::MakeRasterCopy(fBitmap->pixmap());
}

sk_sp<SkSurface> SkSurface::makeSurface(const SkImageInfo& imageInfo) {
    return fCanvas->makeSurface(imageInfo);
}

bool SkSurface::peekPixels(SkPixmap* pixmap) {
    return !fContext && fBitmap->peekPixels(pixmap);
}

GrSemaphoresSubmitted SkSurface::flush(const GrFlushInfo& info) {
    fCanvas->flush();
    if (info.fSubmittedProc) {
        info.fSubmittedProc(info.fSubmittedContext, true);
    }
    if (info.fFinishedProc) {
        info.fFinishedProc(info.fFinishedContext);
    }
    return GrSemaphoresSubmitted::kNo;
}

bool SkSurface::readPixels(const SkPixmap& dst, int srcX, int srcY) {
    return fBitmap->readPixels(dst, srcX, srcY);
}

bool SkSurface::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX,
                           int srcY) {
    return fBitmap->readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkSurface::readPixels(const SkBitmap& dst, int srcX, int srcY) {
    SkPixmap pixmap;
    return dst.peekPixels(&pixmap) && this->readPixels(pixmap, srcX, srcY);
}

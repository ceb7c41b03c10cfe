#include "include/core/SkImage.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkData.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPixelRef.h"
#include "include/core/SkShader.h"
#include "src/image/MipChain.h"

#include <atomic>

namespace {

uint32_t nextImageID() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool validRasterInfo(const SkImageInfo& info, size_t rowBytes) {
    return info.width() > 0 && info.height() > 0 && info.colorType() != kUnknown_SkColorType &&
           SkColorTypeValidateAlphaType(info.colorType(), info.alphaType()) && info.validRowBytes(rowBytes) &&
           !SkImageInfo::ByteSizeOverflowed(info.computeByteSize(rowBytes));
}

} // namespace

SkImage::SkImage(const SkPixmap& pixmap, sk_sp<SkData> data, sk_sp<SkPixelRef> pixelRef)
    : fPixmap(pixmap), fData(std::move(data)), fPixelRef(std::move(pixelRef)), fUniqueID(nextImageID()),
      fMips(std::make_unique<skc::MipChain>(pixmap)) {}

SkImage::~SkImage() = default;

sk_sp<SkImage> SkImage::MakeRasterCopy(const SkPixmap& pixmap) {
    if (!pixmap.addr() || !validRasterInfo(pixmap.info(), pixmap.rowBytes())) {
        return nullptr;
    }
    size_t rowBytes = pixmap.info().minRowBytes();
    sk_sp<SkData> data = SkData::MakeUninitialized(pixmap.info().computeByteSize(rowBytes));
    SkPixmap copy(pixmap.info(), data->writable_data(), rowBytes);
    if (!pixmap.readPixels(copy)) {
        return nullptr;
    }
    return sk_sp<SkImage>(new SkImage(copy, std::move(data), nullptr));
}

sk_sp<SkImage> SkImage::MakeRasterData(const SkImageInfo& info, sk_sp<SkData> pixels, size_t rowBytes) {
    if (!pixels || !validRasterInfo(info, rowBytes) || pixels->size() < info.computeByteSize(rowBytes)) {
        return nullptr;
    }
    SkPixmap pixmap(info, pixels->data(), rowBytes);
    return sk_sp<SkImage>(new SkImage(pixmap, std::move(pixels), nullptr));
}

sk_sp<SkImage> SkImage::MakeFromRaster(const SkPixmap& pixmap, RasterReleaseProc rasterReleaseProc,
                                       ReleaseContext releaseContext) {
    if (!pixmap.addr() || !validRasterInfo(pixmap.info(), pixmap.rowBytes())) {
        if (rasterReleaseProc) {
            rasterReleaseProc(pixmap.addr(), releaseContext);
        }
        return nullptr;
    }
    sk_sp<SkData> data = rasterReleaseProc ? SkData::MakeWithProc(pixmap.addr(), pixmap.computeByteSize(),
                                                                  rasterReleaseProc, releaseContext)
                                           : SkData::MakeWithoutCopy(pixmap.addr(), pixmap.computeByteSize());
    return sk_sp<SkImage>(new SkImage(pixmap, std::move(data), nullptr));
}

sk_sp<SkImage> SkImage::MakeFromBitmap(const SkBitmap& bitmap) {
    SkPixmap pixmap;
    if (!bitmap.peekPixels(&pixmap)) {
        return nullptr;
    }
    if (!bitmap.isImmutable()) {
        return MakeRasterCopy(pixmap);
    }
    if (!validRasterInfo(pixmap.info(), pixmap.rowBytes())) {
        return nullptr;
    }
    return sk_sp<SkImage>(new SkImage(pixmap, nullptr, sk_ref_sp(bitmap.pixelRef())));
}

sk_sp<SkShader> SkImage::makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                                    const SkMatrix& localMatrix) const {
    return this->makeShader(tmx, tmy, sampling, &localMatrix);
}

sk_sp<SkShader> SkImage::makeShader(const SkSamplingOptions& sampling, const SkMatrix& localMatrix) const {
    return this->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, &localMatrix);
}

sk_sp<SkShader> SkImage::makeShader(const SkSamplingOptions& sampling, const SkMatrix* localMatrix) const {
    return this->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, localMatrix);
}

bool SkImage::peekPixels(SkPixmap* pixmap) const {
    if (fTextureBacked) {
        return false;
    }
    if (pixmap) {
        *pixmap = fPixmap;
    }
    return true;
}

bool SkImage::readPixels(GrDirectContext*, const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes,
                         int srcX, int srcY, CachingHint) const {
    return fPixmap.readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkImage::readPixels(GrDirectContext*, const SkPixmap& dst, int srcX, int srcY, CachingHint) const {
    return fPixmap.readPixels(dst, srcX, srcY);
}

bool SkImage::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY,
                         CachingHint) const {
    return fPixmap.readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkImage::readPixels(const SkPixmap& dst, int srcX, int srcY, CachingHint) const {
    return fPixmap.readPixels(dst, srcX, srcY);
}

sk_sp<SkImage> SkImage::makeSubset(const SkIRect& subset, GrDirectContext*) const {
    if (subset.isEmpty() || !this->bounds().contains(subset)) {
        return nullptr;
    }
    if (subset == this->bounds()) {
        return sk_ref_sp(this);
    }
    SkPixmap pixmap;
    (void)fPixmap.extractSubset(&pixmap, subset);
    sk_sp<SkImage> part(new SkImage(pixmap, fData, fPixelRef));
    part->fTextureBacked = fTextureBacked;
    return part;
}

sk_sp<SkImage> SkImage::makeNonTextureImage() const {
    if (!fTextureBacked) {
        return sk_ref_sp(this);
    }
    return sk_sp<SkImage>(new SkImage(fPixmap, fData, fPixelRef));
}

sk_sp<SkImage> SkImage::makeRasterImage(CachingHint) const {
    return this->makeNonTextureImage();
}

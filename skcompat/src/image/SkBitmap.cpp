#include "include/core/SkBitmap.h"

#include "include/core/SkImage.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "src/image/PixelRefs.h"

#include <spdlog/spdlog.h>

#include <utility>

SkBitmap::SkBitmap() = default;
SkBitmap::SkBitmap(const SkBitmap& src) = default;
SkBitmap::SkBitmap(SkBitmap&& src) : fPixelRef(std::move(src.fPixelRef)), fPixmap(std::move(src.fPixmap)) {
    src.fPixmap.reset();
}
SkBitmap::~SkBitmap() = default;

SkBitmap& SkBitmap::operator=(const SkBitmap& src) = default;

SkBitmap& SkBitmap::operator=(SkBitmap&& src) {
    if (this != &src) {
        fPixelRef = std::move(src.fPixelRef);
        fPixmap = std::move(src.fPixmap);
        src.fPixmap.reset();
    }
    return *this;
}

void SkBitmap::swap(SkBitmap& other) {
    std::swap(*this, other);
}

void SkBitmap::getBounds(SkRect* bounds) const {
    *bounds = SkRect::Make(this->bounds());
}

void SkBitmap::getBounds(SkIRect* bounds) const {
    *bounds = this->bounds();
}

bool SkBitmap::isImmutable() const {
    return fPixelRef && fPixelRef->isImmutable();
}

void SkBitmap::setImmutable() {
    if (fPixelRef) {
        fPixelRef->setImmutable();
    }
}

bool SkBitmap::setAlphaType(SkAlphaType alphaType) {
    if (!SkColorTypeValidateAlphaType(this->colorType(), alphaType, &alphaType)) {
        return false;
    }
    if (this->alphaType() != alphaType) {
        fPixmap.reset(fPixmap.info().makeAlphaType(alphaType), fPixmap.addr(), fPixmap.rowBytes());
    }
    return true;
}

void SkBitmap::reset() {
    fPixelRef = nullptr;
    fPixmap.reset();
}

bool SkBitmap::setInfo(const SkImageInfo& info, size_t rowBytes) {
    SkAlphaType alphaType = info.alphaType();
    bool valid = info.width() >= 0 && info.height() >= 0 &&
                 SkColorTypeValidateAlphaType(info.colorType(), alphaType, &alphaType) &&
                 info.minRowBytes64() <= static_cast<uint64_t>(SK_MaxS32) &&
                 rowBytes <= static_cast<size_t>(SK_MaxS32);
    if (!valid) {
        this->reset();
        return false;
    }
    if (info.colorType() == kUnknown_SkColorType) {
        rowBytes = 0;
    } else {
        if (rowBytes == 0) {
            rowBytes = info.minRowBytes();
        }
        if (!info.validRowBytes(rowBytes)) {
            this->reset();
            return false;
        }
    }
    fPixelRef = nullptr;
    fPixmap.reset(info.makeAlphaType(alphaType), nullptr, rowBytes);
    return true;
}

bool SkBitmap::tryAllocPixels(const SkImageInfo& info, size_t rowBytes) {
    if (!this->setInfo(info, rowBytes)) {
        return false;
    }
    if (this->colorType() == kUnknown_SkColorType) {
        return true;
    }
    sk_sp<SkPixelRef> pixelRef = skc::allocatePixelRef(this->info(), this->rowBytes());
    if (!pixelRef) {
        this->reset();
        return false;
    }
    this->setPixelRef(std::move(pixelRef), 0, 0);
    return true;
}

void SkBitmap::allocPixels(const SkImageInfo& info, size_t rowBytes) {
    if (!this->tryAllocPixels(info, rowBytes)) {
        spdlog::error("SkBitmap::allocPixels failed");
    }
}

bool SkBitmap::tryAllocN32Pixels(int width, int height, bool isOpaque) {
    return this->tryAllocPixels(
        SkImageInfo::MakeN32(width, height, isOpaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType));
}

void SkBitmap::allocN32Pixels(int width, int height, bool isOpaque) {
    this->allocPixels(
        SkImageInfo::MakeN32(width, height, isOpaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType));
}

bool SkBitmap::installPixels(const SkImageInfo& info, void* pixels, size_t rowBytes,
                             void (*releaseProc)(void* addr, void* context), void* context) {
    if (!this->setInfo(info, rowBytes)) {
        if (releaseProc) {
            releaseProc(pixels, context);
        }
        return false;
    }
    if (!pixels) {
        if (releaseProc) {
            releaseProc(pixels, context);
        }
        return true;
    }
    this->setPixelRef(skc::wrapPixelRef(this->info(), pixels, this->rowBytes(), releaseProc, context), 0, 0);
    return true;
}

bool SkBitmap::installPixels(const SkPixmap& pixmap) {
    return this->installPixels(pixmap.info(), pixmap.writable_addr(), pixmap.rowBytes(), nullptr, nullptr);
}

void SkBitmap::setPixels(void* pixels) {
    if (this->colorType() == kUnknown_SkColorType) {
        return;
    }
    if (!pixels) {
        fPixelRef = nullptr;
        fPixmap.reset(fPixmap.info(), nullptr, fPixmap.rowBytes());
        return;
    }
    this->setPixelRef(skc::wrapPixelRef(this->info(), pixels, this->rowBytes(), nullptr, nullptr), 0, 0);
}

SkIPoint SkBitmap::pixelRefOrigin() const {
    if (!fPixelRef || !fPixmap.addr()) {
        return {0, 0};
    }
    size_t offset = static_cast<const char*>(fPixmap.addr()) - static_cast<const char*>(fPixelRef->pixels());
    size_t rowBytes = fPixelRef->rowBytes();
    int y = static_cast<int>(offset / rowBytes);
    int x = static_cast<int>((offset % rowBytes) >> this->shiftPerPixel());
    return {x, y};
}

void SkBitmap::setPixelRef(sk_sp<SkPixelRef> pixelRef, int dx, int dy) {
    fPixelRef = std::move(pixelRef);
    if (!fPixelRef) {
        fPixmap.reset(fPixmap.info(), nullptr, fPixmap.rowBytes());
        return;
    }
    if (dx < 0 || dy < 0 || dx > fPixelRef->width() || dy > fPixelRef->height()) {
        dx = 0;
        dy = 0;
    }
    fPixmap.reset(fPixmap.info(), fPixelRef->pixels(), fPixelRef->rowBytes());
    if (dx || dy) {
        fPixmap.reset(fPixmap.info(), fPixmap.addr(dx, dy), fPixelRef->rowBytes());
    }
}

uint32_t SkBitmap::getGenerationID() const {
    return fPixelRef ? fPixelRef->getGenerationID() : 0;
}

void SkBitmap::notifyPixelsChanged() const {
    if (fPixelRef) {
        fPixelRef->notifyPixelsChanged();
    }
}

void SkBitmap::eraseColor(SkColor4f color) const {
    this->erase(color, this->bounds());
}

void SkBitmap::eraseColor(SkColor color) const {
    this->erase(SkColor4f::FromColor(color), this->bounds());
}

void SkBitmap::erase(SkColor4f color, const SkIRect& area) const {
    if (fPixmap.erase(color, &area)) {
        this->notifyPixelsChanged();
    }
}

void SkBitmap::erase(SkColor color, const SkIRect& area) const {
    this->erase(SkColor4f::FromColor(color), area);
}

void* SkBitmap::getAddr(int x, int y) const {
    if (!fPixmap.addr()) {
        return nullptr;
    }
    return fPixmap.writable_addr(x, y);
}

bool SkBitmap::extractSubset(SkBitmap* dst, const SkIRect& subset) const {
    if (!fPixelRef || !fPixmap.addr()) {
        return false;
    }
    SkIRect r;
    if (!r.intersect(this->bounds(), subset)) {
        return false;
    }
    SkBitmap result;
    result.setInfo(this->info().makeDimensions(r.size()), this->rowBytes());
    result.fPixelRef = fPixelRef;
    result.fPixmap.reset(result.info(), fPixmap.addr(r.fLeft, r.fTop), this->rowBytes());
    *dst = std::move(result);
    return true;
}

bool SkBitmap::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX,
                          int srcY) const {
    return fPixmap.readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkBitmap::readPixels(const SkPixmap& dst, int srcX, int srcY) const {
    return fPixmap.readPixels(dst, srcX, srcY);
}

bool SkBitmap::writePixels(const SkPixmap& src, int dstX, int dstY) {
    if (!fPixmap.addr()) {
        return false;
    }
    // Reading src at (-dstX, -dstY) into the whole bitmap writes src at (dstX, dstY).
    if (!src.readPixels(fPixmap, -dstX, -dstY)) {
        return false;
    }
    this->notifyPixelsChanged();
    return true;
}

bool SkBitmap::peekPixels(SkPixmap* pixmap) const {
    if (!fPixmap.addr()) {
        return false;
    }
    if (pixmap) {
        *pixmap = fPixmap;
    }
    return true;
}

sk_sp<SkImage> SkBitmap::asImage() const {
    return SkImage::MakeFromBitmap(*this);
}

sk_sp<SkShader> SkBitmap::makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                                     const SkMatrix* localMatrix) const {
    sk_sp<SkImage> image = this->asImage();
    if (!image) {
        return nullptr;
    }
    return image->makeShader(tmx, tmy, sampling, localMatrix);
}

sk_sp<SkShader> SkBitmap::makeShader(SkTileMode tmx, SkTileMode tmy, const SkSamplingOptions& sampling,
                                     const SkMatrix& localMatrix) const {
    return this->makeShader(tmx, tmy, sampling, &localMatrix);
}

sk_sp<SkShader> SkBitmap::makeShader(const SkSamplingOptions& sampling, const SkMatrix& localMatrix) const {
    return this->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, &localMatrix);
}

sk_sp<SkShader> SkBitmap::makeShader(const SkSamplingOptions& sampling, const SkMatrix* localMatrix) const {
    return this->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, localMatrix);
}

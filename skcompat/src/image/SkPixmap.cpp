#include "include/core/SkPixmap.h"

#include "src/pipeline/ColorSpan.h"
#include "src/pipeline/HalfFloat.h"
#include "src/pipeline/PixelSpan.h"

#include <algorithm>
#include <cstring>

namespace {

// Unpremultiplies an 8-bit channel as skia does: a 8.24 fixed-point reciprocal of alpha, rounded.
uint32_t unpremultiplyByte(uint32_t component, uint32_t alpha) {
    if (alpha == 0) {
        return 0;
    }
    uint32_t scale = (255u << 24) / alpha;
    return std::min<uint32_t>((scale * component + (1u << 23)) >> 24, 255);
}

bool validForPixels(const SkImageInfo& info) {
    return info.colorType() != kUnknown_SkColorType && info.width() > 0 && info.height() > 0 &&
           SkColorTypeValidateAlphaType(info.colorType(), info.alphaType());
}

// Same bytes per pixel meaning, so rows can be copied as they are.
bool sameLayout(const SkImageInfo& a, const SkImageInfo& b) {
    if (a.colorType() != b.colorType()) {
        return false;
    }
    return a.alphaType() == b.alphaType() || a.colorType() == kAlpha_8_SkColorType;
}

} // namespace

void SkPixmap::reset() {
    fPixels = nullptr;
    fRowBytes = 0;
    fInfo = SkImageInfo::MakeUnknown();
}

void SkPixmap::reset(const SkImageInfo& info, const void* addr, size_t rowBytes) {
    fPixels = addr;
    fRowBytes = rowBytes;
    fInfo = info;
}

void SkPixmap::setColorSpace(sk_sp<SkColorSpace> colorSpace) {
    fInfo = fInfo.makeColorSpace(std::move(colorSpace));
}

bool SkPixmap::extractSubset(SkPixmap* subset, const SkIRect& area) const {
    SkIRect r;
    if (!r.intersect(this->bounds(), area)) {
        return false;
    }
    const void* pixels = fPixels ? this->addr(r.fLeft, r.fTop) : nullptr;
    subset->reset(fInfo.makeDimensions(r.size()), pixels, fRowBytes);
    return true;
}

bool SkPixmap::computeIsOpaque() const {
    if (!fPixels) {
        return false;
    }
    if (this->colorType() == kAlpha_8_SkColorType || this->colorType() == kRGBA_8888_SkColorType ||
        this->colorType() == kBGRA_8888_SkColorType) {
        for (int y = 0; y < this->height(); ++y) {
            for (int x = 0; x < this->width(); ++x) {
                if (this->getAlphaf(x, y) != 1.0f) {
                    return false;
                }
            }
        }
        return true;
    }
    skc::ColorSpan span;
    for (int y = 0; y < this->height(); ++y) {
        for (int x = 0; x < this->width(); x += skc::kMaxSpan) {
            int count = std::min(skc::kMaxSpan, this->width() - x);
            skc::loadSpan(*this, x, y, count, span);
            for (int i = 0; i < count; ++i) {
                if (span.a[i] != 1.0f) {
                    return false;
                }
            }
        }
    }
    return true;
}

SkColor SkPixmap::getColor(int x, int y) const {
    if (!fPixels || x < 0 || y < 0 || x >= this->width() || y >= this->height()) {
        return SK_ColorTRANSPARENT;
    }
    switch (this->colorType()) {
    case kAlpha_8_SkColorType:
        return SkColorSetA(SK_ColorBLACK, *this->addr8(x, y));
    case kRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType: {
        const uint8_t* px = this->addr8(x, y);
        bool rgba = this->colorType() == kRGBA_8888_SkColorType;
        uint32_t r = px[rgba ? 0 : 2];
        uint32_t g = px[1];
        uint32_t b = px[rgba ? 2 : 0];
        uint32_t a = px[3];
        if (this->alphaType() == kPremul_SkAlphaType) {
            r = unpremultiplyByte(r, a);
            g = unpremultiplyByte(g, a);
            b = unpremultiplyByte(b, a);
        } else if (this->alphaType() == kOpaque_SkAlphaType) {
            a = 255;
        }
        return SkColorSetARGB(a, r, g, b);
    }
    default:
        return this->getColor4f(x, y).toSkColor();
    }
}

SkColor4f SkPixmap::getColor4f(int x, int y) const {
    if (!fPixels || x < 0 || y < 0 || x >= this->width() || y >= this->height()) {
        return SkColors::kTransparent;
    }
    // Read one pixel as stored, then undo premultiplication only where the pixels carry it.
    SkPixmap raw(fInfo.makeAlphaType(this->alphaType() == kOpaque_SkAlphaType ? kOpaque_SkAlphaType
                                                                              : kPremul_SkAlphaType),
                 fPixels, fRowBytes);
    skc::ColorSpan span;
    skc::loadSpan(raw, x, y, 1, span);
    SkColor4f color{span.r[0], span.g[0], span.b[0], span.a[0]};
    if (this->alphaType() == kPremul_SkAlphaType && this->colorType() != kAlpha_8_SkColorType) {
        return SkPMColor4f{color.fR, color.fG, color.fB, color.fA}.unpremul();
    }
    return color;
}

float SkPixmap::getAlphaf(int x, int y) const {
    if (!fPixels || x < 0 || y < 0 || x >= this->width() || y >= this->height()) {
        return 0;
    }
    if (this->alphaType() == kOpaque_SkAlphaType) {
        return 1;
    }
    switch (this->colorType()) {
    case kAlpha_8_SkColorType:
        return *this->addr8(x, y) * (1.0f / 255);
    case kRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType:
        return this->addr8(x, y)[3] * (1.0f / 255);
    case kRGBA_F16_SkColorType:
        return skc::halfToFloat(this->addrF16(x, y)[3]);
    case kRGBA_F32_SkColorType:
        return static_cast<const float*>(this->addr(x, y))[3];
    case kGray_8_SkColorType:
        return 1;
    case kUnknown_SkColorType:
        break;
    }
    return 0;
}

bool SkPixmap::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX,
                          int srcY) const {
    if (!fPixels || !dstPixels || !validForPixels(fInfo) || !validForPixels(dstInfo) ||
        !dstInfo.validRowBytes(dstRowBytes)) {
        return false;
    }
    SkIRect srcRect = SkIRect::MakeXYWH(srcX, srcY, dstInfo.width(), dstInfo.height());
    if (!srcRect.intersect(this->bounds())) {
        return false;
    }
    // Where the readable part lands in dst.
    int dstX = srcRect.fLeft - srcX;
    int dstY = srcRect.fTop - srcY;
    SkPixmap src;
    (void)this->extractSubset(&src, srcRect);
    SkPixmap dst(dstInfo.makeDimensions(srcRect.size()),
                 static_cast<char*>(dstPixels) + dstInfo.computeOffset(dstX, dstY, dstRowBytes), dstRowBytes);

    if (sameLayout(src.info(), dst.info())) {
        size_t rowBytes = src.info().minRowBytes();
        for (int y = 0; y < src.height(); ++y) {
            std::memcpy(dst.writable_addr(0, y), src.addr(0, y), rowBytes);
        }
        return true;
    }
    skc::ColorSpan span;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); x += skc::kMaxSpan) {
            int count = std::min(skc::kMaxSpan, src.width() - x);
            skc::loadSpan(src, x, y, count, span);
            skc::storeSpan(dst, x, y, count, span);
        }
    }
    return true;
}

bool SkPixmap::erase(SkColor color, const SkIRect& subset) const {
    SkIRect area = subset;
    return this->erase(SkColor4f::FromColor(color), &area);
}

bool SkPixmap::erase(const SkColor4f& color, const SkIRect* subset) const {
    if (!fPixels || this->colorType() == kUnknown_SkColorType) {
        return false;
    }
    SkIRect area = this->bounds();
    if (subset && !area.intersect(*subset)) {
        return false;
    }
    if (area.isEmpty()) {
        return false;
    }
    // One pixel goes through the store (so it rounds as every other store), then is copied along the
    // first row, and that row is copied to the others.
    SkPMColor4f pm = color.premul();
    skc::ColorSpan span;
    span.r[0] = pm.fR;
    span.g[0] = pm.fG;
    span.b[0] = pm.fB;
    span.a[0] = pm.fA;
    alignas(16) uint8_t pixel[16] = {};
    const size_t bytes = this->info().bytesPerPixel();
    skc::storeSpan(SkPixmap(this->info().makeWH(1, 1), pixel, sizeof(pixel)), 0, 0, 1, span);
    uint8_t* first = static_cast<uint8_t*>(this->writable_addr(area.fLeft, area.fTop));
    for (int x = 0; x < area.width(); ++x) {
        std::memcpy(first + size_t(x) * bytes, pixel, bytes);
    }
    const size_t rowBytes = size_t(area.width()) * bytes;
    for (int y = area.fTop + 1; y < area.fBottom; ++y) {
        std::memcpy(this->writable_addr(area.fLeft, y), first, rowBytes);
    }
    return true;
}

#pragma once

#include "include/core/SkAlphaType.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSize.h"
#include "include/core/SkTypes.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// Memory layout of one pixel.
enum SkColorType : int {
    kUnknown_SkColorType,
    kAlpha_8_SkColorType,   // alpha only, 8 bits
    kRGBA_8888_SkColorType, // bytes R, G, B, A
    kBGRA_8888_SkColorType, // bytes B, G, R, A
    kRGBA_F16_SkColorType,  // half floats R, G, B, A
    kRGBA_F32_SkColorType,  // floats R, G, B, A
    kGray_8_SkColorType,    // opaque grey, 8 bits
    kLastEnum_SkColorType = kGray_8_SkColorType,
    kN32_SkColorType = kBGRA_8888_SkColorType,
};

static constexpr int kSkColorTypeCnt = static_cast<int>(kLastEnum_SkColorType) + 1;

SK_API int SkColorTypeBytesPerPixel(SkColorType ct);
SK_API bool SkColorTypeIsAlwaysOpaque(SkColorType ct);
// Whether alphaType suits ct; canonical (if not null) receives the alpha type to use for the pair.
SK_API bool SkColorTypeValidateAlphaType(SkColorType colorType, SkAlphaType alphaType,
                                         SkAlphaType* canonical = nullptr);

// Colour type, alpha type and colour space of pixels.
class SK_API SkColorInfo {
public:
    SkColorInfo() = default;
    SkColorInfo(SkColorType ct, SkAlphaType at, sk_sp<SkColorSpace> cs)
        : fColorSpace(std::move(cs)), fColorType(ct), fAlphaType(at) {}

    SkColorSpace* colorSpace() const { return fColorSpace.get(); }
    sk_sp<SkColorSpace> refColorSpace() const { return fColorSpace; }
    SkColorType colorType() const { return fColorType; }
    SkAlphaType alphaType() const { return fAlphaType; }

    bool isOpaque() const { return SkAlphaTypeIsOpaque(fAlphaType) || SkColorTypeIsAlwaysOpaque(fColorType); }
    bool gammaCloseToSRGB() const { return fColorSpace && fColorSpace->gammaCloseToSRGB(); }

    bool operator==(const SkColorInfo& other) const {
        return fColorType == other.fColorType && fAlphaType == other.fAlphaType &&
               SkColorSpace::Equals(fColorSpace.get(), other.fColorSpace.get());
    }
    bool operator!=(const SkColorInfo& other) const { return !(*this == other); }

    SkColorInfo makeAlphaType(SkAlphaType newAlphaType) const {
        return SkColorInfo(fColorType, newAlphaType, fColorSpace);
    }
    SkColorInfo makeColorType(SkColorType newColorType) const {
        return SkColorInfo(newColorType, fAlphaType, fColorSpace);
    }
    SkColorInfo makeColorSpace(sk_sp<SkColorSpace> cs) const {
        return SkColorInfo(fColorType, fAlphaType, std::move(cs));
    }

    int bytesPerPixel() const { return SkColorTypeBytesPerPixel(fColorType); }
    int shiftPerPixel() const;

private:
    sk_sp<SkColorSpace> fColorSpace;
    SkColorType fColorType = kUnknown_SkColorType;
    SkAlphaType fAlphaType = kUnknown_SkAlphaType;
};

// Dimensions and colour description of a block of pixels.
struct SK_API SkImageInfo {
public:
    SkImageInfo() = default;

    static SkImageInfo Make(int width, int height, SkColorType ct, SkAlphaType at) {
        return Make(width, height, ct, at, nullptr);
    }
    static SkImageInfo Make(int width, int height, SkColorType ct, SkAlphaType at, sk_sp<SkColorSpace> cs) {
        return SkImageInfo({width, height}, SkColorInfo(ct, at, std::move(cs)));
    }
    static SkImageInfo Make(SkISize dimensions, SkColorType ct, SkAlphaType at) {
        return Make(dimensions, ct, at, nullptr);
    }
    static SkImageInfo Make(SkISize dimensions, SkColorType ct, SkAlphaType at, sk_sp<SkColorSpace> cs) {
        return SkImageInfo(dimensions, SkColorInfo(ct, at, std::move(cs)));
    }
    static SkImageInfo Make(SkISize dimensions, const SkColorInfo& colorInfo) {
        return SkImageInfo(dimensions, colorInfo);
    }

    static SkImageInfo MakeN32(int width, int height, SkAlphaType at) {
        return Make(width, height, kN32_SkColorType, at, nullptr);
    }
    static SkImageInfo MakeN32(int width, int height, SkAlphaType at, sk_sp<SkColorSpace> cs) {
        return Make(width, height, kN32_SkColorType, at, std::move(cs));
    }
    static SkImageInfo MakeN32Premul(int width, int height) {
        return Make(width, height, kN32_SkColorType, kPremul_SkAlphaType, nullptr);
    }
    static SkImageInfo MakeN32Premul(int width, int height, sk_sp<SkColorSpace> cs) {
        return Make(width, height, kN32_SkColorType, kPremul_SkAlphaType, std::move(cs));
    }
    static SkImageInfo MakeN32Premul(SkISize dimensions) {
        return MakeN32Premul(dimensions.width(), dimensions.height());
    }
    static SkImageInfo MakeN32Premul(SkISize dimensions, sk_sp<SkColorSpace> cs) {
        return MakeN32Premul(dimensions.width(), dimensions.height(), std::move(cs));
    }
    static SkImageInfo MakeA8(int width, int height) {
        return Make(width, height, kAlpha_8_SkColorType, kPremul_SkAlphaType, nullptr);
    }
    static SkImageInfo MakeA8(SkISize dimensions) { return MakeA8(dimensions.width(), dimensions.height()); }
    static SkImageInfo MakeUnknown(int width, int height) {
        return Make(width, height, kUnknown_SkColorType, kUnknown_SkAlphaType, nullptr);
    }
    static SkImageInfo MakeUnknown() { return MakeUnknown(0, 0); }

    int width() const { return fDimensions.width(); }
    int height() const { return fDimensions.height(); }
    SkColorType colorType() const { return fColorInfo.colorType(); }
    SkAlphaType alphaType() const { return fColorInfo.alphaType(); }
    SkColorSpace* colorSpace() const { return fColorInfo.colorSpace(); }
    sk_sp<SkColorSpace> refColorSpace() const { return fColorInfo.refColorSpace(); }
    const SkColorInfo& colorInfo() const { return fColorInfo; }

    bool isEmpty() const { return fDimensions.isEmpty(); }
    bool isOpaque() const { return fColorInfo.isOpaque(); }
    bool gammaCloseToSRGB() const { return fColorInfo.gammaCloseToSRGB(); }

    SkISize dimensions() const { return fDimensions; }
    SkIRect bounds() const { return SkIRect::MakeWH(this->width(), this->height()); }

    SkImageInfo makeWH(int newWidth, int newHeight) const { return Make({newWidth, newHeight}, fColorInfo); }
    SkImageInfo makeDimensions(SkISize newSize) const { return Make(newSize, fColorInfo); }
    SkImageInfo makeAlphaType(SkAlphaType newAlphaType) const {
        return SkImageInfo(fDimensions, fColorInfo.makeAlphaType(newAlphaType));
    }
    SkImageInfo makeColorType(SkColorType newColorType) const {
        return SkImageInfo(fDimensions, fColorInfo.makeColorType(newColorType));
    }
    SkImageInfo makeColorSpace(sk_sp<SkColorSpace> cs) const {
        return SkImageInfo(fDimensions, fColorInfo.makeColorSpace(std::move(cs)));
    }

    int bytesPerPixel() const { return fColorInfo.bytesPerPixel(); }
    int shiftPerPixel() const { return fColorInfo.shiftPerPixel(); }

    uint64_t minRowBytes64() const {
        return static_cast<uint64_t>(static_cast<int64_t>(this->width()) * this->bytesPerPixel());
    }
    // 0 when the row does not fit in 31 bits.
    size_t minRowBytes() const {
        uint64_t minRowBytes = this->minRowBytes64();
        if (minRowBytes > static_cast<uint64_t>(SK_MaxS32)) {
            return 0;
        }
        return static_cast<size_t>(minRowBytes);
    }

    size_t computeOffset(int x, int y, size_t rowBytes) const;

    bool operator==(const SkImageInfo& other) const {
        return fDimensions == other.fDimensions && fColorInfo == other.fColorInfo;
    }
    bool operator!=(const SkImageInfo& other) const { return !(*this == other); }

    // Bytes needed for height rows of rowBytes, the last one only as wide as the pixels; SIZE_MAX on
    // overflow, 0 when empty.
    size_t computeByteSize(size_t rowBytes) const;
    size_t computeMinByteSize() const { return this->computeByteSize(this->minRowBytes()); }

    static bool ByteSizeOverflowed(size_t byteSize) { return SIZE_MAX == byteSize; }

    // At least minRowBytes and a whole number of pixels.
    bool validRowBytes(size_t rowBytes) const {
        if (rowBytes < this->minRowBytes64()) {
            return false;
        }
        int shift = this->shiftPerPixel();
        size_t alignedRowBytes = rowBytes >> shift << shift;
        return alignedRowBytes == rowBytes;
    }

    void reset() { *this = SkImageInfo(); }

private:
    SkImageInfo(SkISize dimensions, const SkColorInfo& colorInfo)
        : fColorInfo(colorInfo), fDimensions(dimensions) {}

    SkColorInfo fColorInfo;
    SkISize fDimensions = {0, 0};
};

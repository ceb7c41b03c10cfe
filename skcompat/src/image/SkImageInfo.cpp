#include "include/core/SkImageInfo.h"

int SkColorTypeBytesPerPixel(SkColorType ct) {
    switch (ct) {
    case kUnknown_SkColorType:
        return 0;
    case kAlpha_8_SkColorType:
    case kGray_8_SkColorType:
        return 1;
    case kRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType:
        return 4;
    case kRGBA_F16_SkColorType:
        return 8;
    case kRGBA_F32_SkColorType:
        return 16;
    }
    return 0;
}

bool SkColorTypeIsAlwaysOpaque(SkColorType ct) {
    return ct == kGray_8_SkColorType;
}

bool SkColorTypeValidateAlphaType(SkColorType colorType, SkAlphaType alphaType, SkAlphaType* canonical) {
    switch (colorType) {
    case kUnknown_SkColorType:
        alphaType = kUnknown_SkAlphaType;
        break;
    case kGray_8_SkColorType:
        alphaType = kOpaque_SkAlphaType;
        break;
    case kAlpha_8_SkColorType:
        // Alpha-only pixels carry no colour to premultiply.
        if (kUnpremul_SkAlphaType == alphaType) {
            alphaType = kPremul_SkAlphaType;
        }
        [[fallthrough]];
    case kRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType:
    case kRGBA_F16_SkColorType:
    case kRGBA_F32_SkColorType:
        if (kUnknown_SkAlphaType == alphaType) {
            return false;
        }
        break;
    default:
        return false;
    }
    if (canonical) {
        *canonical = alphaType;
    }
    return true;
}

int SkColorInfo::shiftPerPixel() const {
    switch (SkColorTypeBytesPerPixel(fColorType)) {
    case 1:
        return 0;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16:
        return 4;
    default:
        return 0;
    }
}

size_t SkImageInfo::computeOffset(int x, int y, size_t rowBytes) const {
    return static_cast<size_t>(y) * rowBytes + (static_cast<size_t>(x) << this->shiftPerPixel());
}

size_t SkImageInfo::computeByteSize(size_t rowBytes) const {
    if (0 == this->height()) {
        return 0;
    }
    if (this->height() < 0 || this->width() < 0) {
        return SIZE_MAX;
    }
    unsigned __int128 bytes = static_cast<unsigned __int128>(this->height() - 1) * rowBytes +
                              static_cast<unsigned __int128>(this->width()) * this->bytesPerPixel();
    if (bytes >= SIZE_MAX) {
        return SIZE_MAX;
    }
    return static_cast<size_t>(bytes);
}

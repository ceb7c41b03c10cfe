#include "src/codec/PixelConversion.h"

namespace skc {

namespace {

// The stored pixel shown at (x, y) of the upright image (of width w and height h stored).
inline void storedPosition(Origin origin, int x, int y, int w, int h, int* sx, int* sy) {
    switch (origin) {
    case Origin::kTopLeft:
        *sx = x, *sy = y;
        break;
    case Origin::kTopRight:
        *sx = w - 1 - x, *sy = y;
        break;
    case Origin::kBottomRight:
        *sx = w - 1 - x, *sy = h - 1 - y;
        break;
    case Origin::kBottomLeft:
        *sx = x, *sy = h - 1 - y;
        break;
    case Origin::kLeftTop:
        *sx = y, *sy = x;
        break;
    case Origin::kRightTop:
        *sx = y, *sy = h - 1 - x;
        break;
    case Origin::kRightBottom:
        *sx = w - 1 - y, *sy = h - 1 - x;
        break;
    case Origin::kLeftBottom:
        *sx = w - 1 - y, *sy = x;
        break;
    }
}

} // namespace

bool canConvertDecoded(const EncodedInfo& encoded, const SkImageInfo& dst) {
    switch (dst.colorType()) {
    case kRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType:
        break;
    case kGray_8_SkColorType:
        if (!encoded.gray) {
            return false;
        }
        break;
    default:
        return false;
    }
    switch (dst.alphaType()) {
    case kPremul_SkAlphaType:
    case kUnpremul_SkAlphaType:
        return true;
    case kOpaque_SkAlphaType:
        return !encoded.hasAlpha;
    case kUnknown_SkAlphaType:
        break;
    }
    return false;
}

void convertDecoded(const EncodedInfo& encoded, const uint8_t* src, size_t srcRowBytes,
                    const SkImageInfo& dst, void* dstPixels, size_t dstRowBytes) {
    bool bgra = dst.colorType() == kBGRA_8888_SkColorType;
    bool grayOut = dst.colorType() == kGray_8_SkColorType;
    bool premultiply = dst.alphaType() == kPremul_SkAlphaType;
    for (int y = 0; y < dst.height(); ++y) {
        uint8_t* row = static_cast<uint8_t*>(dstPixels) + static_cast<size_t>(y) * dstRowBytes;
        for (int x = 0; x < dst.width(); ++x) {
            int sx = x, sy = y;
            storedPosition(encoded.origin, x, y, encoded.width, encoded.height, &sx, &sy);
            const uint8_t* s = src + static_cast<size_t>(sy) * srcRowBytes;
            if (encoded.gray) {
                uint8_t v = s[sx];
                if (grayOut) {
                    row[x] = v;
                } else {
                    uint8_t* d = row + 4 * static_cast<size_t>(x);
                    d[0] = d[1] = d[2] = v;
                    d[3] = 255;
                }
                continue;
            }
            const uint8_t* p = s + 4 * static_cast<size_t>(sx);
            uint8_t r = p[0], g = p[1], b = p[2], a = p[3];
            if (premultiply) {
                r = premultiplyByte(r, a);
                g = premultiplyByte(g, a);
                b = premultiplyByte(b, a);
            }
            uint8_t* d = row + 4 * static_cast<size_t>(x);
            d[0] = bgra ? b : r;
            d[1] = g;
            d[2] = bgra ? r : b;
            d[3] = a;
        }
    }
}

} // namespace skc

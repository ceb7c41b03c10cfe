#include "src/pipeline/PixelSpan.h"

#include "include/core/SkPixmap.h"
#include "src/pipeline/HalfFloat.h"

#include <algorithm>
#include <cstdint>

namespace skc {
namespace {

constexpr float kInv255 = 1.0f / 255.0f;

// Bytes of one 8888 pixel in memory order, as channel indices into (r, g, b, a).
struct ByteOrder {
    int red;
    int blue;
};
constexpr ByteOrder kRGBA{0, 2};
constexpr ByteOrder kBGRA{2, 0};

void premultiplyInPlace(int count, ColorSpan& span) {
    for (int i = 0; i < count; ++i) {
        span.r[i] *= span.a[i];
        span.g[i] *= span.a[i];
        span.b[i] *= span.a[i];
    }
}

void forceOpaque(int count, ColorSpan& span) {
    std::fill_n(span.a, count, 1.0f);
}

void load8888(const uint8_t* src, ByteOrder order, int count, ColorSpan& out) {
    for (int i = 0; i < count; ++i) {
        const uint8_t* px = src + 4 * i;
        out.r[i] = px[order.red] * kInv255;
        out.g[i] = px[1] * kInv255;
        out.b[i] = px[order.blue] * kInv255;
        out.a[i] = px[3] * kInv255;
    }
}

void loadA8(const uint8_t* src, int count, ColorSpan& out) {
    std::fill_n(out.r, count, 0.0f);
    std::fill_n(out.g, count, 0.0f);
    std::fill_n(out.b, count, 0.0f);
    for (int i = 0; i < count; ++i) {
        out.a[i] = src[i] * kInv255;
    }
}

void loadGray(const uint8_t* src, int count, ColorSpan& out) {
    for (int i = 0; i < count; ++i) {
        out.r[i] = out.g[i] = out.b[i] = src[i] * kInv255;
    }
    std::fill_n(out.a, count, 1.0f);
}

void loadF16(const uint16_t* src, int count, ColorSpan& out) {
    for (int i = 0; i < count; ++i) {
        out.r[i] = halfToFloat(src[4 * i + 0]);
        out.g[i] = halfToFloat(src[4 * i + 1]);
        out.b[i] = halfToFloat(src[4 * i + 2]);
        out.a[i] = halfToFloat(src[4 * i + 3]);
    }
}

void loadF32(const float* src, int count, ColorSpan& out) {
    for (int i = 0; i < count; ++i) {
        out.r[i] = src[4 * i + 0];
        out.g[i] = src[4 * i + 1];
        out.b[i] = src[4 * i + 2];
        out.a[i] = src[4 * i + 3];
    }
}

// Clamps to [0, 1] (NaN becomes 0) and rounds to the nearest of 256 levels.
inline uint8_t toUnorm8(float v) {
    float clamped = std::min(std::max(0.0f, v), 1.0f);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

// Planar premultiplied colours as unpremultiplied (alpha 0 gives 0), for stores of unpremul formats.
void unpremultiply(const ColorSpan& in, int count, ColorSpan& out) {
    for (int i = 0; i < count; ++i) {
        float scale = in.a[i] == 0.0f ? 0.0f : 1.0f / in.a[i];
        out.r[i] = in.r[i] * scale;
        out.g[i] = in.g[i] * scale;
        out.b[i] = in.b[i] * scale;
        out.a[i] = in.a[i];
    }
}

void store8888(const ColorSpan& in, ByteOrder order, int count, uint8_t* dst) {
    for (int i = 0; i < count; ++i) {
        uint8_t* px = dst + 4 * i;
        px[order.red] = toUnorm8(in.r[i]);
        px[1] = toUnorm8(in.g[i]);
        px[order.blue] = toUnorm8(in.b[i]);
        px[3] = toUnorm8(in.a[i]);
    }
}

void storeA8(const ColorSpan& in, int count, uint8_t* dst) {
    for (int i = 0; i < count; ++i) {
        dst[i] = toUnorm8(in.a[i]);
    }
}

// Grey is the Rec. 709 luminance of the colour.
void storeGray(const ColorSpan& in, int count, uint8_t* dst) {
    for (int i = 0; i < count; ++i) {
        dst[i] = toUnorm8(0.2126f * in.r[i] + 0.7152f * in.g[i] + 0.0722f * in.b[i]);
    }
}

void storeF16(const ColorSpan& in, int count, uint16_t* dst) {
    for (int i = 0; i < count; ++i) {
        dst[4 * i + 0] = floatToHalf(in.r[i]);
        dst[4 * i + 1] = floatToHalf(in.g[i]);
        dst[4 * i + 2] = floatToHalf(in.b[i]);
        dst[4 * i + 3] = floatToHalf(in.a[i]);
    }
}

void storeF32(const ColorSpan& in, int count, float* dst) {
    for (int i = 0; i < count; ++i) {
        dst[4 * i + 0] = in.r[i];
        dst[4 * i + 1] = in.g[i];
        dst[4 * i + 2] = in.b[i];
        dst[4 * i + 3] = in.a[i];
    }
}

} // namespace

void loadSpan(const SkPixmap& pixmap, int x, int y, int count, ColorSpan& out) {
    const void* src = pixmap.addr(x, y);
    switch (pixmap.colorType()) {
    case kRGBA_8888_SkColorType:
        load8888(static_cast<const uint8_t*>(src), kRGBA, count, out);
        break;
    case kBGRA_8888_SkColorType:
        load8888(static_cast<const uint8_t*>(src), kBGRA, count, out);
        break;
    case kAlpha_8_SkColorType:
        loadA8(static_cast<const uint8_t*>(src), count, out);
        return;
    case kGray_8_SkColorType:
        loadGray(static_cast<const uint8_t*>(src), count, out);
        return;
    case kRGBA_F16_SkColorType:
        loadF16(static_cast<const uint16_t*>(src), count, out);
        break;
    case kRGBA_F32_SkColorType:
        loadF32(static_cast<const float*>(src), count, out);
        break;
    case kUnknown_SkColorType:
        std::fill_n(out.r, count, 0.0f);
        std::fill_n(out.g, count, 0.0f);
        std::fill_n(out.b, count, 0.0f);
        std::fill_n(out.a, count, 0.0f);
        return;
    }
    switch (pixmap.alphaType()) {
    case kOpaque_SkAlphaType:
        forceOpaque(count, out);
        break;
    case kUnpremul_SkAlphaType:
        premultiplyInPlace(count, out);
        break;
    case kPremul_SkAlphaType:
    case kUnknown_SkAlphaType:
        break;
    }
}

void storeSpan(const SkPixmap& pixmap, int x, int y, int count, const ColorSpan& in) {
    const ColorSpan* colors = &in;
    ColorSpan unpremultiplied;
    if (pixmap.alphaType() == kUnpremul_SkAlphaType && pixmap.colorType() != kAlpha_8_SkColorType) {
        unpremultiply(in, count, unpremultiplied);
        colors = &unpremultiplied;
    }
    void* dst = pixmap.writable_addr(x, y);
    switch (pixmap.colorType()) {
    case kRGBA_8888_SkColorType:
        store8888(*colors, kRGBA, count, static_cast<uint8_t*>(dst));
        break;
    case kBGRA_8888_SkColorType:
        store8888(*colors, kBGRA, count, static_cast<uint8_t*>(dst));
        break;
    case kAlpha_8_SkColorType:
        storeA8(*colors, count, static_cast<uint8_t*>(dst));
        break;
    case kGray_8_SkColorType:
        storeGray(*colors, count, static_cast<uint8_t*>(dst));
        break;
    case kRGBA_F16_SkColorType:
        storeF16(*colors, count, static_cast<uint16_t*>(dst));
        break;
    case kRGBA_F32_SkColorType:
        storeF32(*colors, count, static_cast<float*>(dst));
        break;
    case kUnknown_SkColorType:
        break;
    }
}

} // namespace skc

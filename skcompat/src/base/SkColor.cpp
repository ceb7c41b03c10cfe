#include "include/core/SkColor.h"

#include <algorithm>

namespace {

// Native pixel order: B in the low byte, then G, R and A.
constexpr int kA32Shift = 24;
constexpr int kR32Shift = 16;
constexpr int kG32Shift = 8;
constexpr int kB32Shift = 0;

unsigned mulDiv255Round(unsigned a, unsigned b) {
    unsigned prod = a * b + 128;
    return (prod + (prod >> 8)) >> 8;
}

float byteToScalar(unsigned x) {
    return static_cast<float>(x) / 255;
}

float byteDivToScalar(int numer, unsigned denom) {
    return static_cast<float>(numer) / static_cast<int>(denom);
}

float pin01(float x) {
    return std::max(0.0f, std::min(x, 1.0f));
}

// Pins to [0, 1] (NaN becomes 0) and rounds to the nearest byte.
unsigned toByte(float x) {
    const float scaled = x * 255.f + 0.5f;
    if (!(scaled > 0.f)) {
        return 0;
    }
    return static_cast<unsigned>(std::min(scaled, 255.f));
}

} // namespace

void SkRGBToHSV(U8CPU r, U8CPU g, U8CPU b, SkScalar hsv[3]) {
    const unsigned min = std::min(r, std::min(g, b));
    const unsigned max = std::max(r, std::max(g, b));
    const unsigned delta = max - min;

    const float v = byteToScalar(max);
    if (0 == delta) {
        hsv[0] = 0;
        hsv[1] = 0;
        hsv[2] = v;
        return;
    }

    const float s = byteDivToScalar(static_cast<int>(delta), max);
    const int ri = static_cast<int>(r), gi = static_cast<int>(g), bi = static_cast<int>(b);
    float h;
    if (r == max) {
        h = byteDivToScalar(gi - bi, delta);
    } else if (g == max) {
        h = 2.0f + byteDivToScalar(bi - ri, delta);
    } else {
        h = 4.0f + byteDivToScalar(ri - gi, delta);
    }

    h *= 60;
    if (h < 0) {
        h += 360.0f;
    }
    hsv[0] = h;
    hsv[1] = s;
    hsv[2] = v;
}

SkColor SkHSVToColor(U8CPU a, const SkScalar hsv[3]) {
    const float s = pin01(hsv[1]);
    const float v = pin01(hsv[2]);

    const unsigned vByte = static_cast<unsigned>(SkScalarRoundToInt(v * 255));

    if (SkScalarNearlyZero(s)) {
        return SkColorSetARGB(a, vByte, vByte, vByte);
    }
    // Written so that NaN also falls back to 0.
    const float hx = (hsv[0] >= 0 && hsv[0] < 360.0f) ? hsv[0] / 60 : 0;
    const float w = SkScalarFloorToScalar(hx);
    const float f = hx - w;

    const unsigned p = static_cast<unsigned>(SkScalarRoundToInt((SK_Scalar1 - s) * v * 255));
    const unsigned q = static_cast<unsigned>(SkScalarRoundToInt((SK_Scalar1 - (s * f)) * v * 255));
    const unsigned t =
        static_cast<unsigned>(SkScalarRoundToInt((SK_Scalar1 - (s * (SK_Scalar1 - f))) * v * 255));

    unsigned r, g, b;
    switch (static_cast<unsigned>(w)) {
    case 0:
        r = vByte;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = vByte;
        b = p;
        break;
    case 2:
        r = p;
        g = vByte;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = vByte;
        break;
    case 4:
        r = t;
        g = p;
        b = vByte;
        break;
    default:
        r = vByte;
        g = p;
        b = q;
        break;
    }
    return SkColorSetARGB(a, r, g, b);
}

SkPMColor SkPreMultiplyARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) {
    if (a != 255) {
        r = mulDiv255Round(r, a);
        g = mulDiv255Round(g, a);
        b = mulDiv255Round(b, a);
    }
    return (a << kA32Shift) | (r << kR32Shift) | (g << kG32Shift) | (b << kB32Shift);
}

SkPMColor SkPreMultiplyColor(SkColor c) {
    return SkPreMultiplyARGB(SkColorGetA(c), SkColorGetR(c), SkColorGetG(c), SkColorGetB(c));
}

template <> SkColor4f SkColor4f::FromColor(SkColor bgra) {
    constexpr float scale = 1 / 255.0f;
    return {SkColorGetR(bgra) * scale, SkColorGetG(bgra) * scale, SkColorGetB(bgra) * scale,
            SkColorGetA(bgra) * scale};
}

template <> SkColor SkColor4f::toSkColor() const {
    return SkColorSetARGB(toByte(fA), toByte(fR), toByte(fG), toByte(fB));
}

template <> uint32_t SkColor4f::toBytes_RGBA() const {
    return toByte(fR) | (toByte(fG) << 8) | (toByte(fB) << 16) | (toByte(fA) << 24);
}

template <> SkColor4f SkColor4f::FromBytes_RGBA(uint32_t c) {
    constexpr float scale = 1 / 255.0f;
    return {((c >> 0) & 0xFF) * scale, ((c >> 8) & 0xFF) * scale, ((c >> 16) & 0xFF) * scale,
            ((c >> 24) & 0xFF) * scale};
}

template <> uint32_t SkPMColor4f::toBytes_RGBA() const {
    return toByte(fR) | (toByte(fG) << 8) | (toByte(fB) << 16) | (toByte(fA) << 24);
}

template <> SkPMColor4f SkPMColor4f::FromBytes_RGBA(uint32_t c) {
    constexpr float scale = 1 / 255.0f;
    return {((c >> 0) & 0xFF) * scale, ((c >> 8) & 0xFF) * scale, ((c >> 16) & 0xFF) * scale,
            ((c >> 24) & 0xFF) * scale};
}

#include "src/pipeline/Blend.h"

#include <algorithm>
#include <cmath>

namespace skc {
namespace {

inline float inv(float x) {
    return 1.0f - x;
}

// A divisor that is never zero; used where the other branch of a select makes the quotient irrelevant,
// so no lane computes an infinity or NaN.
inline float safe(float x) {
    return x == 0.0f ? 1.0f : x;
}

// Applies f to every channel, alpha included.
template <typename F> void allChannels(const ColorSpan& src, ColorSpan& dst, int count, F f) {
    float* d[] = {dst.r, dst.g, dst.b};
    const float* s[] = {src.r, src.g, src.b};
    for (int c = 0; c < 3; ++c) {
        float* __restrict dc = d[c];
        const float* __restrict sc = s[c];
        for (int i = 0; i < count; ++i) {
            dc[i] = f(sc[i], dc[i], src.a[i], dst.a[i]);
        }
    }
    for (int i = 0; i < count; ++i) {
        dst.a[i] = f(src.a[i], dst.a[i], src.a[i], dst.a[i]);
    }
}

// Applies f to red, green and blue; alpha is source-over.
template <typename F> void colorChannels(const ColorSpan& src, ColorSpan& dst, int count, F f) {
    float* d[] = {dst.r, dst.g, dst.b};
    const float* s[] = {src.r, src.g, src.b};
    for (int c = 0; c < 3; ++c) {
        float* __restrict dc = d[c];
        const float* __restrict sc = s[c];
        for (int i = 0; i < count; ++i) {
            dc[i] = f(sc[i], dc[i], src.a[i], dst.a[i]);
        }
    }
    for (int i = 0; i < count; ++i) {
        dst.a[i] = src.a[i] + dst.a[i] * inv(src.a[i]);
    }
}

inline float lum(float r, float g, float b) {
    return r * 0.30f + (g * 0.59f + b * 0.11f);
}

inline float sat(float r, float g, float b) {
    return std::max(r, std::max(g, b)) - std::min(r, std::min(g, b));
}

// Maps the smallest channel to 0 and the largest to s, the middle one proportionally.
inline void setSat(float& r, float& g, float& b, float s) {
    float mn = std::min(r, std::min(g, b));
    float mx = std::max(r, std::max(g, b));
    float range = mx - mn;
    float scale = range == 0.0f ? 0.0f : s / range;
    r = (r - mn) * scale;
    g = (g - mn) * scale;
    b = (b - mn) * scale;
}

inline void setLum(float& r, float& g, float& b, float l) {
    float diff = l - lum(r, g, b);
    r += diff;
    g += diff;
    b += diff;
}

// Pulls channels back into [0, a] along the line through the luminance.
inline void clipColor(float& r, float& g, float& b, float a) {
    float mn = std::min(r, std::min(g, b));
    float mx = std::max(r, std::max(g, b));
    float l = lum(r, g, b);
    bool clipLow = mn < 0.0f && l != mn;
    bool clipHigh = mx > a && l != mx;
    float lowScale = l / safe(l - mn);
    float highScale = (a - l) / safe(mx - l);
    auto clip = [&](float c) {
        c = clipLow ? l + (c - l) * lowScale : c;
        c = clipHigh ? l + (c - l) * highScale : c;
        return std::max(c, 0.0f);
    };
    r = clip(r);
    g = clip(g);
    b = clip(b);
}

enum class NonSeparable { kHue, kSaturation, kColor, kLuminosity };

template <NonSeparable kMode> void nonSeparable(const ColorSpan& src, ColorSpan& dst, int count) {
    for (int i = 0; i < count; ++i) {
        float r = src.r[i], g = src.g[i], b = src.b[i], a = src.a[i];
        float dr = dst.r[i], dg = dst.g[i], db = dst.b[i], da = dst.a[i];
        float R, G, B;
        if constexpr (kMode == NonSeparable::kHue) {
            R = r * a;
            G = g * a;
            B = b * a;
            setSat(R, G, B, sat(dr, dg, db) * a);
            setLum(R, G, B, lum(dr, dg, db) * a);
        } else if constexpr (kMode == NonSeparable::kSaturation) {
            R = dr * a;
            G = dg * a;
            B = db * a;
            setSat(R, G, B, sat(r, g, b) * da);
            setLum(R, G, B, lum(dr, dg, db) * a);
        } else if constexpr (kMode == NonSeparable::kColor) {
            R = r * da;
            G = g * da;
            B = b * da;
            setLum(R, G, B, lum(dr, dg, db) * a);
        } else {
            R = dr * a;
            G = dg * a;
            B = db * a;
            setLum(R, G, B, lum(r, g, b) * da);
        }
        clipColor(R, G, B, a * da);
        dst.r[i] = r * inv(da) + dr * inv(a) + R;
        dst.g[i] = g * inv(da) + dg * inv(a) + G;
        dst.b[i] = b * inv(da) + db * inv(a) + B;
        dst.a[i] = a + da - a * da;
    }
}

void copy(const ColorSpan& src, ColorSpan& dst, int count) {
    std::copy_n(src.r, count, dst.r);
    std::copy_n(src.g, count, dst.g);
    std::copy_n(src.b, count, dst.b);
    std::copy_n(src.a, count, dst.a);
}

} // namespace

void blendSpan(SkBlendMode mode, const ColorSpan& src, ColorSpan& dst, int count) {
    switch (mode) {
    case SkBlendMode::kClear:
        allChannels(src, dst, count, [](float, float, float, float) { return 0.0f; });
        break;
    case SkBlendMode::kSrc:
        copy(src, dst, count);
        break;
    case SkBlendMode::kDst:
        break;
    case SkBlendMode::kSrcOver:
        allChannels(src, dst, count, [](float s, float d, float sa, float) { return s + d * inv(sa); });
        break;
    case SkBlendMode::kDstOver:
        allChannels(src, dst, count, [](float s, float d, float, float da) { return d + s * inv(da); });
        break;
    case SkBlendMode::kSrcIn:
        allChannels(src, dst, count, [](float s, float, float, float da) { return s * da; });
        break;
    case SkBlendMode::kDstIn:
        allChannels(src, dst, count, [](float, float d, float sa, float) { return d * sa; });
        break;
    case SkBlendMode::kSrcOut:
        allChannels(src, dst, count, [](float s, float, float, float da) { return s * inv(da); });
        break;
    case SkBlendMode::kDstOut:
        allChannels(src, dst, count, [](float, float d, float sa, float) { return d * inv(sa); });
        break;
    case SkBlendMode::kSrcATop:
        allChannels(src, dst, count,
                    [](float s, float d, float sa, float da) { return s * da + d * inv(sa); });
        break;
    case SkBlendMode::kDstATop:
        allChannels(src, dst, count,
                    [](float s, float d, float sa, float da) { return d * sa + s * inv(da); });
        break;
    case SkBlendMode::kXor:
        allChannels(src, dst, count,
                    [](float s, float d, float sa, float da) { return s * inv(da) + d * inv(sa); });
        break;
    case SkBlendMode::kPlus:
        allChannels(src, dst, count, [](float s, float d, float, float) { return std::min(s + d, 1.0f); });
        break;
    case SkBlendMode::kModulate:
        allChannels(src, dst, count, [](float s, float d, float, float) { return s * d; });
        break;
    case SkBlendMode::kScreen:
        allChannels(src, dst, count, [](float s, float d, float, float) { return s + d - s * d; });
        break;
    case SkBlendMode::kOverlay:
        colorChannels(src, dst, count, [](float s, float d, float sa, float da) {
            float mix = 2 * d <= da ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
            return s * inv(da) + d * inv(sa) + mix;
        });
        break;
    case SkBlendMode::kDarken:
        colorChannels(src, dst, count,
                      [](float s, float d, float sa, float da) { return s + d - std::max(s * da, d * sa); });
        break;
    case SkBlendMode::kLighten:
        colorChannels(src, dst, count,
                      [](float s, float d, float sa, float da) { return s + d - std::min(s * da, d * sa); });
        break;
    case SkBlendMode::kColorDodge:
        colorChannels(src, dst, count, [](float s, float d, float sa, float da) {
            float general = sa * std::min(da, (d * sa) / safe(sa - s)) + s * inv(da) + d * inv(sa);
            return d == 0.0f ? s * inv(da) : s == sa ? s + d * inv(sa) : general;
        });
        break;
    case SkBlendMode::kColorBurn:
        colorChannels(src, dst, count, [](float s, float d, float sa, float da) {
            float general = sa * (da - std::min(da, (da - d) * sa / safe(s))) + s * inv(da) + d * inv(sa);
            return d == da ? d + s * inv(da) : s == 0.0f ? d * inv(sa) : general;
        });
        break;
    case SkBlendMode::kHardLight:
        colorChannels(src, dst, count, [](float s, float d, float sa, float da) {
            float mix = 2 * s <= sa ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
            return s * inv(da) + d * inv(sa) + mix;
        });
        break;
    case SkBlendMode::kSoftLight:
        colorChannels(src, dst, count, [](float s, float d, float sa, float da) {
            float m = da > 0.0f ? d / safe(da) : 0.0f;
            float s2 = 2 * s;
            float m4 = 4 * m;
            // Three cases: dark source; light source on dark destination; light on light.
            float darkSrc = d * (sa + (s2 - sa) * (1.0f - m));
            float darkDst = (m4 * m4 + m4) * (m - 1.0f) + 7.0f * m;
            float liteDst = std::sqrt(std::max(m, 0.0f)) - m;
            float liteSrc = d * sa + da * (s2 - sa) * (4 * d <= da ? darkDst : liteDst);
            return s * inv(da) + d * inv(sa) + (s2 <= sa ? darkSrc : liteSrc);
        });
        break;
    case SkBlendMode::kDifference:
        colorChannels(src, dst, count, [](float s, float d, float sa, float da) {
            return s + d - 2 * std::min(s * da, d * sa);
        });
        break;
    case SkBlendMode::kExclusion:
        colorChannels(src, dst, count, [](float s, float d, float, float) { return s + d - 2 * s * d; });
        break;
    case SkBlendMode::kMultiply:
        allChannels(src, dst, count,
                    [](float s, float d, float sa, float da) { return s * inv(da) + d * inv(sa) + s * d; });
        break;
    case SkBlendMode::kHue:
        nonSeparable<NonSeparable::kHue>(src, dst, count);
        break;
    case SkBlendMode::kSaturation:
        nonSeparable<NonSeparable::kSaturation>(src, dst, count);
        break;
    case SkBlendMode::kColor:
        nonSeparable<NonSeparable::kColor>(src, dst, count);
        break;
    case SkBlendMode::kLuminosity:
        nonSeparable<NonSeparable::kLuminosity>(src, dst, count);
        break;
    }
}

} // namespace skc

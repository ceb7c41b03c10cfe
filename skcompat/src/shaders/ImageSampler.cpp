#include "src/shaders/ImageSampler.h"

#include "src/pipeline/HalfFloat.h"

#include <algorithm>
#include <cmath>

namespace skc {
namespace {

// Converts a float already within [0, size) (or NaN) to an index without overflow.
inline int toIndex(float c, int size) {
    if (!(c >= 0.0f)) {
        return 0;
    }
    return std::min(static_cast<int>(std::min(c, static_cast<float>(size))), size - 1);
}

// Fractional part; 0 for infinities and NaN, so weights stay finite.
inline float fract(float v) {
    float f = v - std::floor(v);
    return std::isfinite(f) ? f : 0.0f;
}

struct Texel {
    float r, g, b, a;
};

template <SkColorType kCT> inline Texel fetch(const SkPixmap& pm, int x, int y) {
    if constexpr (kCT == kRGBA_8888_SkColorType || kCT == kBGRA_8888_SkColorType) {
        const uint8_t* p = pm.addr8(0, y) + 4 * x;
        constexpr float k = 1.0f / 255;
        if constexpr (kCT == kRGBA_8888_SkColorType) {
            return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
        } else {
            return {p[2] * k, p[1] * k, p[0] * k, p[3] * k};
        }
    } else if constexpr (kCT == kAlpha_8_SkColorType) {
        return {0, 0, 0, pm.addr8(x, y)[0] * (1.0f / 255)};
    } else if constexpr (kCT == kRGBA_F16_SkColorType) {
        const uint16_t* p = pm.addrF16(x, y);
        return {halfToFloat(p[0]), halfToFloat(p[1]), halfToFloat(p[2]), halfToFloat(p[3])};
    } else {
        const float* p = static_cast<const float*>(pm.addr(x, y));
        return {p[0], p[1], p[2], p[3]};
    }
}

// Weighted sum of the taps at columns xi[] and rows yi[]; taps at -1 (decal outside) add nothing.
template <SkColorType kCT, int kTaps>
inline Texel filter(const SkPixmap& pm, const int* xi, const float* wx, const int* yi, const float* wy) {
    Texel sum{0, 0, 0, 0};
    for (int j = 0; j < kTaps; ++j) {
        if (yi[j] < 0) {
            continue;
        }
        Texel row{0, 0, 0, 0};
        for (int i = 0; i < kTaps; ++i) {
            if (xi[i] < 0) {
                continue;
            }
            Texel t = fetch<kCT>(pm, xi[i], yi[j]);
            row.r += wx[i] * t.r;
            row.g += wx[i] * t.g;
            row.b += wx[i] * t.b;
            row.a += wx[i] * t.a;
        }
        sum.r += wy[j] * row.r;
        sum.g += wy[j] * row.g;
        sum.b += wy[j] * row.b;
        sum.a += wy[j] * row.a;
    }
    return sum;
}

template <SkColorType kCT>
void sampleAll(const SkPixmap& pm, const ImageSampling& s, const float* xs, const float* ys, int count,
               ColorSpan& out) {
    const int w = pm.width();
    const int h = pm.height();
    for (int i = 0; i < count; ++i) {
        Texel t;
        if (s.useCubic || s.filter == SkFilterMode::kLinear) {
            // As skia's pipeline: the fraction comes from the sample point and each tap from the
            // sample point stepped by whole pixels, so a point on a texel centre rounds alike.
            float fx = fract(xs[i] + 0.5f);
            float fy = fract(ys[i] + 0.5f);
            if (s.useCubic) {
                int xi[4], yi[4];
                float wx[4], wy[4];
                float tapX = xs[i] - 1.5f;
                float tapY = ys[i] - 1.5f;
                for (int k = 0; k < 4; ++k, tapX += 1.0f, tapY += 1.0f) {
                    xi[k] = tileIndex(s.tileX, tapX, w);
                    yi[k] = tileIndex(s.tileY, tapY, h);
                }
                cubicWeights(s.cubic, fx, wx);
                cubicWeights(s.cubic, fy, wy);
                t = filter<kCT, 4>(pm, xi, wx, yi, wy);
            } else {
                int xi[2] = {tileIndex(s.tileX, xs[i] - 0.5f, w), tileIndex(s.tileX, xs[i] + 0.5f, w)};
                int yi[2] = {tileIndex(s.tileY, ys[i] - 0.5f, h), tileIndex(s.tileY, ys[i] + 0.5f, h)};
                float wx[2] = {1 - fx, fx};
                float wy[2] = {1 - fy, fy};
                t = filter<kCT, 2>(pm, xi, wx, yi, wy);
            }
        } else {
            int xi = tileIndex(s.tileX, xs[i], w);
            int yi = tileIndex(s.tileY, ys[i], h);
            t = (xi < 0 || yi < 0) ? Texel{0, 0, 0, 0} : fetch<kCT>(pm, xi, yi);
        }
        out.r[i] = t.r;
        out.g[i] = t.g;
        out.b[i] = t.b;
        out.a[i] = t.a;
    }
}

} // namespace

int tileIndex(SkTileMode mode, float c, int size) {
    const float n = static_cast<float>(size);
    switch (mode) {
    case SkTileMode::kClamp:
        return toIndex(c, size);
    case SkTileMode::kRepeat:
        return toIndex(c - std::floor(c * (1 / n)) * n, size);
    case SkTileMode::kMirror: {
        float shifted = c - n;
        return toIndex(std::fabs(shifted - (n + n) * std::floor(shifted * (1 / n) * 0.5f) - n), size);
    }
    case SkTileMode::kDecal:
        if (!(c >= 0.0f && c < n)) {
            return -1;
        }
        return toIndex(c, size);
    }
    return 0;
}

void cubicWeights(const SkCubicResampler& cubic, float t, float weights[4]) {
    const float B = cubic.B;
    const float C = cubic.C;
    // Distances of the taps from the sample: 1 + t, t, 1 - t, 2 - t.
    auto near = [&](float d) {
        return ((12 - 9 * B - 6 * C) * d * d * d + (-18 + 12 * B + 6 * C) * d * d + (6 - 2 * B)) / 6;
    };
    auto far = [&](float d) {
        return ((-B - 6 * C) * d * d * d + (6 * B + 30 * C) * d * d + (-12 * B - 48 * C) * d +
                (8 * B + 24 * C)) /
               6;
    };
    weights[0] = far(1 + t);
    weights[1] = near(t);
    weights[2] = near(1 - t);
    weights[3] = far(2 - t);
}

void samplePixmap(const SkPixmap& pixmap, const ImageSampling& sampling, const float* xs, const float* ys,
                  int count, ColorSpan& out) {
    switch (pixmap.colorType()) {
    case kRGBA_8888_SkColorType:
        sampleAll<kRGBA_8888_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kBGRA_8888_SkColorType:
        sampleAll<kBGRA_8888_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kAlpha_8_SkColorType:
        sampleAll<kAlpha_8_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kRGBA_F16_SkColorType:
        sampleAll<kRGBA_F16_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kRGBA_F32_SkColorType:
        sampleAll<kRGBA_F32_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kUnknown_SkColorType:
        std::fill_n(out.r, count, 0.0f);
        std::fill_n(out.g, count, 0.0f);
        std::fill_n(out.b, count, 0.0f);
        std::fill_n(out.a, count, 0.0f);
        break;
    }
}

} // namespace skc

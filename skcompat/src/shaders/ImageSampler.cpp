#include "src/shaders/ImageSampler.h"

#include "src/pipeline/HalfFloat.h"

#include <algorithm>
#include <cmath>

namespace skc {
namespace {

// Fractional part; 0 for infinities and NaN, so weights stay finite.
inline float fract(float v) {
    float f = v - floorFast(v);
    return std::isfinite(f) ? f : 0.0f;
}

struct Texel {
    float r, g, b, a;
};

// Where pixel rows start; read once per span rather than per tap.
struct Rows {
    const uint8_t* base;
    size_t rowBytes;
    const uint8_t* row(int y) const { return base + static_cast<size_t>(y) * rowBytes; }
};

template <SkColorType kCT> inline Texel fetch(const Rows& rows, int x, int y) {
    const uint8_t* row = rows.row(y);
    if constexpr (kCT == kRGBA_8888_SkColorType || kCT == kBGRA_8888_SkColorType) {
        const uint8_t* p = row + 4 * x;
        constexpr float k = 1.0f / 255;
        if constexpr (kCT == kRGBA_8888_SkColorType) {
            return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
        } else {
            return {p[2] * k, p[1] * k, p[0] * k, p[3] * k};
        }
    } else if constexpr (kCT == kAlpha_8_SkColorType) {
        return {0, 0, 0, row[x] * (1.0f / 255)};
    } else if constexpr (kCT == kGray_8_SkColorType) {
        float v = row[x] * (1.0f / 255);
        return {v, v, v, 1};
    } else if constexpr (kCT == kRGBA_F16_SkColorType) {
        const uint16_t* p = reinterpret_cast<const uint16_t*>(row) + 4 * x;
        return {halfToFloat(p[0]), halfToFloat(p[1]), halfToFloat(p[2]), halfToFloat(p[3])};
    } else {
        const float* p = reinterpret_cast<const float*>(row) + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
}

// Weighted sum of the taps at columns xi[] and rows yi[]; taps at -1 (decal outside) add nothing,
// and kAllInside says there are none.
template <SkColorType kCT, int kTaps, bool kAllInside>
inline Texel filter(const Rows& pm, const int* xi, const float* wx, const int* yi, const float* wy) {
    Texel sum{0, 0, 0, 0};
    for (int j = 0; j < kTaps; ++j) {
        if (!kAllInside && yi[j] < 0) {
            continue;
        }
        Texel row{0, 0, 0, 0};
        for (int i = 0; i < kTaps; ++i) {
            if (!kAllInside && xi[i] < 0) {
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

// kClamped: both axes clamp, the common case, with the tile mode known at compile time.
template <SkColorType kCT, bool kClamped>
void sampleAll(const SkPixmap& pm, const ImageSampling& s, const float* xs, const float* ys, int count,
               ColorSpan& out) {
    auto tileX = [&](float c) {
        return kClamped ? toIndex(c, pm.width()) : tileIndex(s.tileX, c, pm.width());
    };
    auto tileY = [&](float c) {
        return kClamped ? toIndex(c, pm.height()) : tileIndex(s.tileY, c, pm.height());
    };
    const Rows rows{static_cast<const uint8_t*>(pm.addr()), pm.rowBytes()};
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
                    xi[k] = tileX(tapX);
                    yi[k] = tileY(tapY);
                }
                cubicWeights(s.cubic, fx, wx);
                cubicWeights(s.cubic, fy, wy);
                t = filter<kCT, 4, kClamped>(rows, xi, wx, yi, wy);
            } else {
                int xi[2] = {tileX(xs[i] - 0.5f), tileX(xs[i] + 0.5f)};
                int yi[2] = {tileY(ys[i] - 0.5f), tileY(ys[i] + 0.5f)};
                float wx[2] = {1 - fx, fx};
                float wy[2] = {1 - fy, fy};
                t = filter<kCT, 2, kClamped>(rows, xi, wx, yi, wy);
            }
        } else {
            int xi =
                kClamped ? toNearestIndex(xs[i], pm.width()) : tileIndex<true>(s.tileX, xs[i], pm.width());
            int yi =
                kClamped ? toNearestIndex(ys[i], pm.height()) : tileIndex<true>(s.tileY, ys[i], pm.height());
            t = (xi < 0 || yi < 0) ? Texel{0, 0, 0, 0} : fetch<kCT>(rows, xi, yi);
        }
        out.r[i] = t.r;
        out.g[i] = t.g;
        out.b[i] = t.b;
        out.a[i] = t.a;
    }
}

template <SkColorType kCT>
void sampleWith(const SkPixmap& pm, const ImageSampling& s, const float* xs, const float* ys, int count,
                ColorSpan& out) {
    if (s.tileX == SkTileMode::kClamp && s.tileY == SkTileMode::kClamp) {
        sampleAll<kCT, true>(pm, s, xs, ys, count, out);
    } else {
        sampleAll<kCT, false>(pm, s, xs, ys, count, out);
    }
}

} // namespace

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
        sampleWith<kRGBA_8888_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kBGRA_8888_SkColorType:
        sampleWith<kBGRA_8888_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kAlpha_8_SkColorType:
        sampleWith<kAlpha_8_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kGray_8_SkColorType:
        sampleWith<kGray_8_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kRGBA_F16_SkColorType:
        sampleWith<kRGBA_F16_SkColorType>(pixmap, sampling, xs, ys, count, out);
        break;
    case kRGBA_F32_SkColorType:
        sampleWith<kRGBA_F32_SkColorType>(pixmap, sampling, xs, ys, count, out);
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

#include "src/filters/SkColorFilterBase.h"
#include "src/filters/UnpremulSpan.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Hue, saturation and lightness in 0..1, in place of red, green and blue (0..1).
void rgbToHsl(skc::ColorSpan& span, int count) {
    for (int i = 0; i < count; ++i) {
        float r = span.r[i], g = span.g[i], b = span.b[i];
        float mx = std::max(r, std::max(g, b));
        float mn = std::min(r, std::min(g, b));
        float d = mx - mn;
        float h = 0;
        float s = 0;
        float l = (mx + mn) * 0.5f;
        if (mx != mn) {
            if (mx == r) {
                h = (g - b) / d + (g < b ? 6.0f : 0.0f);
            } else if (mx == g) {
                h = (b - r) / d + 2.0f;
            } else {
                h = (r - g) / d + 4.0f;
            }
            h *= 1 / 6.0f;
            s = d / (l > 0.5f ? 2.0f - mx - mn : mx + mn);
        }
        span.r[i] = h;
        span.g[i] = s;
        span.b[i] = l;
    }
}

void hslToRgb(skc::ColorSpan& span, int count) {
    for (int i = 0; i < count; ++i) {
        float h = span.r[i], s = span.g[i], l = span.b[i];
        float chroma = (1.0f - std::abs(2.0f * l - 1.0f)) * s;
        const auto channel = [&](float hue) {
            float q = std::abs((hue - std::floor(hue)) * 6.0f - 3.0f) - 1.0f;
            q = std::min(std::max(q, 0.0f), 1.0f);
            return (q - 0.5f) * chroma + l;
        };
        span.r[i] = channel(h);
        span.g[i] = channel(h + 2 / 3.0f);
        span.b[i] = channel(h + 1 / 3.0f);
    }
}

class MatrixColorFilter final : public SkColorFilterBase {
public:
    MatrixColorFilter(const float rowMajor[20], bool hsla) : fHSLA(hsla) {
        std::copy_n(rowMajor, 20, fMatrix.begin());
    }

    void filterSpan(skc::ColorSpan& span, int count) const override {
        skc::unpremultiplySpan(span, count);
        if (fHSLA) {
            rgbToHsl(span, count);
        }
        const float* m = fMatrix.data();
        for (int i = 0; i < count; ++i) {
            float r = span.r[i], g = span.g[i], b = span.b[i], a = span.a[i];
            span.r[i] = m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4];
            span.g[i] = m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9];
            span.b[i] = m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14];
            span.a[i] = m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19];
        }
        if (fHSLA) {
            hslToRgb(span, count);
        }
        skc::clampSpan(span, count);
        skc::premultiplySpan(span, count);
    }
    bool keepsOpaque() const override {
        return fMatrix[15] == 0 && fMatrix[16] == 0 && fMatrix[17] == 0 && fMatrix[18] == 1 &&
               fMatrix[19] == 0;
    }
    const char* getTypeName() const override { return "SkColorFilter_Matrix"; }

private:
    std::array<float, 20> fMatrix;
    bool fHSLA;
};

sk_sp<SkColorFilter> makeMatrix(const float rowMajor[20], bool hsla) {
    if (!rowMajor) {
        return nullptr;
    }
    for (int i = 0; i < 20; ++i) {
        if (!std::isfinite(rowMajor[i])) {
            return nullptr;
        }
    }
    return sk_make_sp<MatrixColorFilter>(rowMajor, hsla);
}

} // namespace

sk_sp<SkColorFilter> SkColorFilters::Matrix(const float rowMajor[20]) {
    return makeMatrix(rowMajor, false);
}

sk_sp<SkColorFilter> SkColorFilters::HSLAMatrix(const float rowMajor[20]) {
    return makeMatrix(rowMajor, true);
}

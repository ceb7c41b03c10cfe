#include "src/filters/SkColorFilterBase.h"
#include "src/filters/UnpremulSpan.h"

#include <cmath>

namespace {

// The sRGB transfer function, extended to negative values by symmetry as skia's is.
float srgbToLinear(float v) {
    float x = std::abs(v);
    float y = x < 0.04045f ? x * (1 / 12.92f) : std::pow((x + 0.055f) * (1 / 1.055f), 2.4f);
    return std::copysign(y, v);
}

float linearToSrgb(float v) {
    float x = std::abs(v);
    float y = x < 0.0031308f ? x * 12.92f : 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
    return std::copysign(y, v);
}

class GammaColorFilter final : public SkColorFilterBase {
public:
    explicit GammaColorFilter(bool toLinear) : fToLinear(toLinear) {}

    void filterSpan(skc::ColorSpan& span, int count) const override {
        skc::unpremultiplySpan(span, count);
        for (float* channel : {span.r, span.g, span.b}) {
            for (int i = 0; i < count; ++i) {
                channel[i] = fToLinear ? srgbToLinear(channel[i]) : linearToSrgb(channel[i]);
            }
        }
        skc::premultiplySpan(span, count);
    }
    bool keepsOpaque() const override { return true; }
    const char* getTypeName() const override { return "ColorSpaceXformColorFilter"; }

private:
    bool fToLinear;
};

} // namespace

sk_sp<SkColorFilter> SkColorFilters::LinearToSRGBGamma() {
    static SkColorFilter* const filter = new GammaColorFilter(false);
    return sk_ref_sp(filter);
}

sk_sp<SkColorFilter> SkColorFilters::SRGBToLinearGamma() {
    static SkColorFilter* const filter = new GammaColorFilter(true);
    return sk_ref_sp(filter);
}

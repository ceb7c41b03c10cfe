#pragma once

#include "include/core/SkColorSpace.h"

namespace skc {

// Makes colour spaces from what image files describe, for the codecs.
class ColorSpaces {
public:
    using TransferFunction = SkColorSpace::TransferFunction;

    static constexpr TransferFunction kSRGB = {2.4f, 1 / 1.055f, 0.055f / 1.055f, 1 / 12.92f, 0.04045f, 0, 0};
    static constexpr TransferFunction kLinear = {1, 1, 0, 0, 0, 0, 0};
    static constexpr float kSRGBGamut[9] = {0.436065674f, 0.385147095f, 0.143066406f,
                                            0.222488403f, 0.716873169f, 0.060607910f,
                                            0.013916016f, 0.097076416f, 0.714096069f};

    // Null for a transfer function or gamut that is not finite.
    static sk_sp<SkColorSpace> Make(const TransferFunction& transfer, const float toXYZD50[9]);
    // A plain power curve.
    static TransferFunction Gamma(float gamma) { return {gamma, 1, 0, 0, 0, 0, 0}; }
    // The gamut of these chromaticities (red, green, blue and white point x, y), adapted to D50;
    // false when they describe no gamut.
    static bool GamutFromChromaticities(const float xy[8], float toXYZD50[9]);
    static const TransferFunction& Transfer(const SkColorSpace& space) { return space.fTransfer; }
};

} // namespace skc

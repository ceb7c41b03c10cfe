#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypes.h"

namespace skc {
class ColorSpaces;
}

// An RGB colour space: a transfer function and a gamut (red, green and blue in XYZ, D50). Pixels are
// tagged with it, but colours are not converted between spaces.
class SK_API SkColorSpace : public SkNVRefCnt<SkColorSpace> {
public:
    static sk_sp<SkColorSpace> MakeSRGB();
    static sk_sp<SkColorSpace> MakeSRGBLinear();

    // The sRGB transfer function and gamut.
    bool isSRGB() const;
    bool gammaIsLinear() const;
    // The sRGB transfer function or a plain 2.2 gamma, within a small tolerance.
    bool gammaCloseToSRGB() const;

    // This gamut with a linear or the sRGB transfer function.
    sk_sp<SkColorSpace> makeLinearGamma() const;
    sk_sp<SkColorSpace> makeSRGBGamma() const;

    // Both null, or the same transfer function and gamut.
    static bool Equals(const SkColorSpace* a, const SkColorSpace* b);

private:
    friend class SkNVRefCnt<SkColorSpace>;
    friend class skc::ColorSpaces;

    // y = x < d ? c x + f : (a x + b)^g + e, for x >= 0.
    struct TransferFunction {
        float g, a, b, c, d, e, f;
    };

    SkColorSpace(const TransferFunction& transfer, const float toXYZD50[9]);
    ~SkColorSpace() = default;

    TransferFunction fTransfer;
    float fToXYZD50[9];
};

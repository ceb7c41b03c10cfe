#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypes.h"

// The sRGB colour space, with its own or a linear transfer function. Pixels are tagged with it, but
// colours are not converted between spaces.
class SK_API SkColorSpace : public SkNVRefCnt<SkColorSpace> {
public:
    static sk_sp<SkColorSpace> MakeSRGB();
    static sk_sp<SkColorSpace> MakeSRGBLinear();

    bool isSRGB() const { return !fLinearGamma; }
    bool gammaIsLinear() const { return fLinearGamma; }
    bool gammaCloseToSRGB() const { return !fLinearGamma; }

    sk_sp<SkColorSpace> makeLinearGamma() const;
    sk_sp<SkColorSpace> makeSRGBGamma() const;

    // Both null, or the same space; null (untagged) equals no space.
    static bool Equals(const SkColorSpace* a, const SkColorSpace* b);

private:
    friend class SkNVRefCnt<SkColorSpace>;

    explicit SkColorSpace(bool linearGamma) : fLinearGamma(linearGamma) {}
    ~SkColorSpace() = default;

    bool fLinearGamma;
};

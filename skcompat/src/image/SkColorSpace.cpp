#include "include/core/SkColorSpace.h"

sk_sp<SkColorSpace> SkColorSpace::MakeSRGB() {
    // Shared for the life of the process.
    static SkColorSpace* const srgb = new SkColorSpace(false);
    return sk_ref_sp(srgb);
}

sk_sp<SkColorSpace> SkColorSpace::MakeSRGBLinear() {
    static SkColorSpace* const linear = new SkColorSpace(true);
    return sk_ref_sp(linear);
}

sk_sp<SkColorSpace> SkColorSpace::makeLinearGamma() const {
    return MakeSRGBLinear();
}

sk_sp<SkColorSpace> SkColorSpace::makeSRGBGamma() const {
    return MakeSRGB();
}

bool SkColorSpace::Equals(const SkColorSpace* a, const SkColorSpace* b) {
    if (a == b) {
        return true;
    }
    if (!a || !b) {
        return false;
    }
    return a->fLinearGamma == b->fLinearGamma;
}

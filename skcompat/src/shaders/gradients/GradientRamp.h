#pragma once

#include "include/core/SkTileMode.h"
#include "src/pipeline/ColorSpan.h"
#include "src/shaders/gradients/GradientColors.h"

#include <vector>

namespace skc {

// Turns gradient parameters t into premultiplied colours: tiles t, finds the stop interval, interpolates
// (unpremultiplied or premultiplied), premultiplies and applies the paint alpha. Built once per shader.
class GradientRamp {
public:
    GradientRamp(const GradientColors& colors, SkTileMode mode, bool interpolateInPremul);

    // t is modified in place. valid (may be null) marks the pixels where t is defined; others are
    // transparent.
    void shade(float* t, const bool* valid, int count, float paintAlpha, ColorSpan& out) const;

private:
    SkTileMode fMode;
    bool fClampT;                 // evenly spaced stops: t is pinned to [0, 1] before the lookup
    bool fPremulAfter;            // interpolated unpremultiplied colours still need premultiplying
    std::vector<float> fStarts;   // fStarts[k] begins interval k (fStarts[0] unused)
    std::vector<float> fScale[4]; // colour = t * scale + bias, per interval and channel
    std::vector<float> fBias[4];
};

} // namespace skc

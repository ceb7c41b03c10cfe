#pragma once

#include "core/geometry/IRenderEffect.h"
#include "core/render/painting/RuntimeEffectBuilder.h"
#include "core/values/Color.h"

#include <cstdint>

// Colours the image with one fill colour combined by a blend mode, keeping the image's own alpha (its
// outline). The fill node makes it, and so does the painter for its overlay fill.
class FillFilter : public orrery::IRenderEffect {
public:
    // removePremul 1 unpremultiplies the image's colours before blending.
    FillFilter(Color fillColor, int16_t blendMode, int16_t removePremul);
    // The image unchanged when the shader cannot be made.
    EffectImage apply(EffectImage in, const SkMatrix* itemMatrix, sk_sp<SkSurface> surface,
                      double resolutionScale, double samplingScale) override;

    Color fillColor;
    // An SkBlendMode code: 1 replaces the image's colour, 3 lays the fill over it; other codes give
    // transparency.
    int16_t blendMode;
    int16_t removePremul;
    RuntimeEffectBuilder builder;
};

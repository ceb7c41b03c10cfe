#pragma once

#include "core/geometry/IRenderEffect.h"
#include "core/values/Num.h"

namespace orrery {

// The image blurred by sigma (local units) with the SkTileMode, rendered on a layer of the surface's
// pixels, as an image shader in the image's coordinates; none when the image has no shader or no layer
// can be made. The blur filters and the painter's global blur share it.
sk_sp<SkShader> blurEffectImage(const EffectImage& image, num2<double> sigma, int tileMode,
                                sk_sp<SkSurface> surface, double resolutionScale, double samplingScale);

} // namespace orrery

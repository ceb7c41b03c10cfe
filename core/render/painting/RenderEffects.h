#pragma once

#include "core/geometry/IRenderEffect.h"
#include "core/render/painting/RuntimeEffectBuilder.h"
#include "core/values/Num.h"

// The two effects the painter makes itself: a pass-through and the wrapper that blurs what another
// effect returns.

// Hands its input on through a pass-through SkSL shader, or unchanged when that cannot be made.
class DummyEffect : public orrery::IRenderEffect {
public:
    DummyEffect();
    EffectImage apply(EffectImage in, const SkMatrix* itemMatrix, sk_sp<SkSurface> surface,
                      double resolutionScale, double samplingScale) override;

    RuntimeEffectBuilder builder;
};

// Grows the image by 2.5 sigma on every side, runs the input effect on it and blurs the result.
class BlurWrapper : public orrery::IRenderEffect {
public:
    BlurWrapper(num2<double> sigma, int tileMode, sk_sp<orrery::IRenderEffect> input);
    ~BlurWrapper() override;
    EffectImage apply(EffectImage in, const SkMatrix* itemMatrix, sk_sp<SkSurface> surface,
                      double resolutionScale, double samplingScale) override;

    num2<double> sigma;
    // An SkTileMode.
    int tileMode;
    // Never null.
    sk_sp<orrery::IRenderEffect> input;
};

namespace orrery {

sk_sp<DummyEffect> makeDummyEffect();
sk_sp<BlurWrapper> makeBlurWrapper(num2<double> sigma, int tileMode, sk_sp<orrery::IRenderEffect> input);

} // namespace orrery

#include "core/render/painting/RenderEffects.h"

#include "core/render/painting/BlurEffectImage.h"
#include "include/core/SkSurface.h"

namespace {

const char* const kPassThroughSource = R"(
uniform shader childShader;

half4 main(float2 fragCoord){
    return sample(childShader, fragCoord);
}
)";

} // namespace

DummyEffect::DummyEffect() : builder(kPassThroughSource) {}

EffectImage DummyEffect::apply(EffectImage in, const SkMatrix*, sk_sp<SkSurface>, double, double) {
    if (!builder.effect)
        return in;
    if (sk_sp<SkShader> shader = builder.makeShader(&in.shader, 1, nullptr, false))
        return {std::move(shader), in.rect};
    return in;
}

BlurWrapper::BlurWrapper(num2<double> blurSigma, int blurTileMode, sk_sp<orrery::IRenderEffect> inputEffect)
    : sigma(blurSigma), tileMode(blurTileMode), input(std::move(inputEffect)) {}

BlurWrapper::~BlurWrapper() = default;

EffectImage BlurWrapper::apply(EffectImage in, const SkMatrix* itemMatrix, sk_sp<SkSurface> surface,
                               double resolutionScale, double samplingScale) {
    in.rect.position.x -= 2.5 * sigma.x;
    in.rect.position.y -= 2.5 * sigma.y;
    in.rect.size.x += 5.0 * sigma.x;
    in.rect.size.y += 5.0 * sigma.y;
    const orrery::Rect grown = in.rect;
    const EffectImage inner =
        input->apply(std::move(in), itemMatrix, surface, resolutionScale, samplingScale);
    return {
        orrery::blurEffectImage(inner, sigma, tileMode, std::move(surface), resolutionScale, samplingScale),
        grown};
}

namespace orrery {

sk_sp<DummyEffect> makeDummyEffect() {
    return sk_make_sp<DummyEffect>();
}

sk_sp<BlurWrapper> makeBlurWrapper(num2<double> sigma, int tileMode, sk_sp<orrery::IRenderEffect> input) {
    return sk_make_sp<BlurWrapper>(sigma, tileMode, std::move(input));
}

} // namespace orrery

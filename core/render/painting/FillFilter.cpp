#include "core/render/painting/FillFilter.h"

#include "include/core/SkSurface.h"

namespace {

const char* const kFillSource = R"(
uniform shader childShader;
uniform float4 fillColor;
uniform float blendMode;
uniform float removePremul;

half4 main(float2 p) {
    float4 fill = fillColor / 255.0;
    float4 text = sample(childShader, p);
    if (text.a < 2.0 / 256.0) {
        return half4(0.0);
    }
    fill.rgb *= fill.a;
    float4 s = fill;
    float4 d = text;
    if (removePremul > 0.0 && d.a > 0.0) {
        d.rgb /= d.a;
    }
    float4 color = float4(0.0);
    if (blendMode == 1.0) {
        color = s;
    } else if (blendMode == 3.0) {
        color = s + (1.0 - s.a) * d;
    }
    if (color.a == 0.0) {
        return half4(0.0);
    }
    color.rgb *= text.a;
    color.a = text.a;
    return half4(color);
}
)";

} // namespace

FillFilter::FillFilter(Color color, int16_t mode, int16_t premul)
    : fillColor(color), blendMode(mode), removePremul(premul), builder(kFillSource) {}

EffectImage FillFilter::apply(EffectImage in, const SkMatrix*, sk_sp<SkSurface>, double, double) {
    if (!builder.effect)
        return in;
    orrery::setUniform(builder, "fillColor", static_cast<unsigned>(fillColor.red()),
                       static_cast<unsigned>(fillColor.green()), static_cast<unsigned>(fillColor.blue()),
                       static_cast<unsigned>(fillColor.alpha()));
    orrery::setUniform(builder, "blendMode", static_cast<float>(blendMode));
    orrery::setUniform(builder, "removePremul", static_cast<float>(removePremul));
    if (sk_sp<SkShader> shader = builder.makeShader(&in.shader, 1, nullptr, false))
        return {std::move(shader), in.rect};
    return in;
}

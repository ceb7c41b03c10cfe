#include "core/render/painting/FillShaders.h"

#include "core/geometry/Path.h"
#include "core/geometry/Shader.h"
#include "core/render/painting/IShaderRenderInfo.h"
#include "include/core/SkData.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkShader.h"
#include "include/effects/SkRuntimeEffect.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const kMixSource = R"(
        uniform shader input_1;
        uniform shader input_2;
        uniform half opacity;

        half4 main(float2 fragCoord) {
            float4 firstSource = sample(input_1, fragCoord);
            float4 secondSource = sample(input_2, fragCoord);
            return half4(mix(firstSource.x, secondSource.x, opacity),
                         mix(firstSource.y, secondSource.y, opacity),
                         mix(firstSource.z, secondSource.z, opacity),
                         mix(firstSource.a, secondSource.a, opacity));
        }
    )";

constexpr int kSrc = static_cast<int>(SkBlendMode::kSrc);

} // namespace

namespace orrery {

sk_sp<SkShader> mixShaders(const sk_sp<SkShader> children[2], float opacity) {
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(kMixSource));
    if (!result.effect) {
        spdlog::debug("{}", result.errorText.c_str());
        return nullptr;
    }
    sk_sp<SkShader> both[2] = {children[0], children[1]};
    return result.effect->makeShader(SkData::MakeWithCopy(&opacity, sizeof(opacity)), both, 2, nullptr,
                                     false);
}

sk_sp<SkShader> paintLayerShader(const Shader& layer, const IShaderRenderInfo& info) {
    if (!layer.localMatrix)
        return layer.shader;
    const SkMatrix matrix = layer.localMatrix(layer, info);
    sk_sp<SkShader> shader = layer.shader;
    if (layer.refresh) {
        Shader refreshed = layer;
        layer.refresh(refreshed, info);
        shader = refreshed.shader;
    }
    return shader ? shader->makeWithLocalMatrix(matrix) : nullptr;
}

sk_sp<SkShader> makeFillShader(const std::vector<Shader>& layers, const Color& fillColor,
                               const IShaderRenderInfo& info, const ShapeRendering::PaintInfo& paintInfo) {
    const double fillOpacity = paintInfo.fill ? paintInfo.fill->alpha : 1.0;
    const Shader& top = layers.back();
    if (top.alpha == 1.0 && fillOpacity == 1.0 && top.blendMode == kSrc && paintInfo.opacity == 1.0)
        return paintLayerShader(top, info);
    // The topmost kSrc layer hides every layer under it and the fill colour.
    const auto hiding = std::find_if(layers.rbegin(), layers.rend(),
                                     [](const Shader& layer) { return layer.blendMode == kSrc; });
    auto first = layers.begin();
    sk_sp<SkShader> acc;
    if (hiding != layers.rend()) {
        first = std::prev(hiding.base());
        acc = SkShaders::Color(SK_ColorTRANSPARENT);
    } else {
        acc = SkShaders::Color(static_cast<SkColor>(fillColor.argb));
    }
    for (auto layer = first; layer != layers.end(); ++layer) {
        sk_sp<SkShader> shader = paintLayerShader(*layer, info);
        if (!shader)
            continue;
        const SkBlendMode mode =
            layer->blendMode == kSrc ? SkBlendMode::kSrcOver : static_cast<SkBlendMode>(layer->blendMode);
        const sk_sp<SkShader> mixed[2] = {acc, SkShaders::Blend(mode, acc, std::move(shader))};
        acc = mixShaders(mixed, static_cast<float>(layer->alpha));
    }
    if (fillOpacity != 1.0 || top.blendMode == kSrc) {
        const sk_sp<SkShader> faded[2] = {SkShaders::Color(SK_ColorTRANSPARENT), acc};
        acc = mixShaders(faded, static_cast<float>(fillOpacity));
    }
    return acc;
}

void setPaintColor(SkPaint& paint, Color color, double opacity) {
    const double alpha = std::trunc(color.alpha() * (paint.getAlphaf() * opacity));
    paint.setARGB(static_cast<U8CPU>(std::clamp(alpha, 0.0, 255.0)), static_cast<U8CPU>(color.red()),
                  static_cast<U8CPU>(color.green()), static_cast<U8CPU>(color.blue()));
}

void applyFill(SkPaint& paint, const VectorFill& fill, const IShaderRenderInfo& info, bool useShaders,
               const ShapeRendering::PaintInfo& paintInfo) {
    if (fill.shaders.empty() || !useShaders) {
        setPaintColor(paint, fill.color, fill.alpha);
        return;
    }
    if (sk_sp<SkShader> shader = makeFillShader(fill.shaders, fill.color, info, paintInfo))
        paint.setShader(std::move(shader));
}

void applyStroke(SkPaint& paint, const Stroke& stroke, const IShaderRenderInfo& info, bool useShaders,
                 const ShapeRendering::PaintInfo& paintInfo) {
    // As a stroke record applies itself: a hairline is a stroke of width 0.
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(stroke.style == 2 ? 0.0f : static_cast<SkScalar>(stroke.width));
    paint.setStrokeCap(static_cast<SkPaint::Cap>(stroke.cap));
    paint.setStrokeJoin(static_cast<SkPaint::Join>(stroke.join));
    paint.setStrokeMiter(static_cast<SkScalar>(stroke.miterLimit));
    if (stroke.dash)
        paint.setPathEffect(stroke.dash);
    applyFill(paint, stroke.fill, info, useShaders, paintInfo);
}

SkPath trimmedStrokePath(const SkPath& path, const Stroke& stroke) {
    orrery::Path trimmed(path);
    if (stroke.trimEnabled)
        stroke.trim.apply(trimmed);
    return trimmed.path;
}

} // namespace orrery

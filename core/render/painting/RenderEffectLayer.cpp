#include "core/render/painting/RenderEffectLayer.h"

#include "core/geometry/PolyMesh.h"
#include "core/render/painting/OffscreenLayers.h"
#include "core/render/painting/RenderEffects.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkRuntimeEffect.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kParticleAntiAliasSource = R"(
        uniform shader input;

        half adaptiveThresholdControl = 1.0; // [0.5..2.0] is a sane range - higher = more sensitive to edges
        half blendingStrengthControl = 1.0; // [0.5..1.5] is a sane range - lower = sharper

        // L Shape detection (to improve corner AA artifacts)
        // U and Z shape detection can also be added...
        bool isLShape(half4 center, half4 a, half4 b) {
            half localContrast = (length(center - a) + length(center - b)) / 2.0;
            half adaptiveThreshold = 0.1 * adaptiveThresholdControl + localContrast * 0.2;
            return length(center - a) > adaptiveThreshold && length(center - b) > adaptiveThreshold;
        }

        half4 main(float2 fragCoord) {
            half4 center = sample(input, fragCoord);
            half4 left = sample(input, fragCoord + float2(-1, 0));
            half4 right = sample(input, fragCoord + float2(1, 0));
            half4 top = sample(input, fragCoord + float2(0, -1));
            half4 bottom = sample(input, fragCoord + float2(0, 1));
            half4 topRight = sample(input, fragCoord + float2(1, -1));
            half4 bottomLeft = sample(input, fragCoord + float2(-1, 1));
            half4 topLeft = sample(input, fragCoord + float2(-1, -1));
            half4 bottomRight = sample(input, fragCoord + float2(1, 1));

            // Edge detection using Sobel filter
            half edgeX = length(center - left) - length(center - right);
            half edgeY = length(center - top) - length(center - bottom);
            half edgeDiagonal1 = length(center - topRight) - length(center - bottomLeft);
            half edgeDiagonal2 = length(center - topLeft) - length(center - bottomRight);
            half edgeStrength = length(float2(edgeX, edgeY));
            half diagonalStrength = (edgeDiagonal1 + edgeDiagonal2) * 0.5;

            // Pattern detection
            if (diagonalStrength > 0.05 * adaptiveThresholdControl) {
                center = mix(center, (topLeft + topRight + bottomLeft + bottomRight) / 4.0, diagonalStrength * blendingStrengthControl);
            } else if (isLShape(center, left, top)) {
                center = (center + left + top) / 3.0;
            } else {
                // Weighted blending
                half weight = edgeStrength / (edgeStrength + 1.0);
                center = mix(center, (left + right + top + bottom) / 4.0, weight * blendingStrengthControl);
            }

            return center;
        }
    )";

SkRect toSkRect(const orrery::Rect& rect) {
    return SkRect::MakeXYWH(static_cast<float>(rect.position.x), static_cast<float>(rect.position.y),
                            static_cast<float>(rect.size.x), static_cast<float>(rect.size.y));
}

void grow(orrery::Rect& rect, double margin) {
    rect.position.x -= margin;
    rect.position.y -= margin;
    rect.size.x += 2 * margin;
    rect.size.y += 2 * margin;
}

int32_t roundedEdge(double edge) {
    const double rounded = std::floor(edge + 0.5);
    return static_cast<int32_t>(std::clamp(rounded, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

// The local area to render: the mesh and its descendants, or a lone frame child's clip, with the margins
// its stroke, feather and image filter spread into, one pixel more, rounded outward.
orrery::Rect renderBounds(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info) {
    orrery::Rect bounds = mesh.submeshes.size() == 1 && mesh.submeshes.front().isComposition
                              ? mesh.submeshes.front().clippingMask().boundingRect()
                              : mesh.fullBoundingBox();
    if (std::max(bounds.size.x, bounds.size.y) == 0.0)
        return bounds;
    if (orrery::hasScalingStroke(mesh)) {
        const orrery::Rect styled = mesh.getStyledBounds(SkMatrix::I());
        const double right = (styled.position.x + styled.size.x) - (bounds.position.x + bounds.size.x);
        const double left = bounds.position.x - styled.position.x;
        const double bottom = (styled.position.y + styled.size.y) - (bounds.position.y + bounds.size.y);
        const double top = bounds.position.y - styled.position.y;
        grow(bounds, std::max({right, left, bottom, top, 0.0}));
    }
    if (mesh.featherClippingMask() && mesh.getFeather() != 0.0)
        grow(bounds, 3.0 * mesh.getFeather());
    if (info.imageFilter) {
        const SkIRect rounded = SkIRect::MakeLTRB(
            roundedEdge(bounds.position.x), roundedEdge(bounds.position.y),
            roundedEdge(bounds.position.x + bounds.size.x), roundedEdge(bounds.position.y + bounds.size.y));
        const SkIRect filtered = info.imageFilter->filterBounds(
            rounded, SkMatrix::I(), SkImageFilter::kForward_MapDirection, nullptr);
        bounds = orrery::Rect({double(filtered.left()), double(filtered.top())},
                              {double(filtered.width()), double(filtered.height())});
    }
    grow(bounds, 1.0);
    orrery::roundOutward(bounds);
    return bounds;
}

} // namespace

namespace orrery {

bool hasScalingStroke(const PolyMesh& mesh) {
    if (mesh.stroke && mesh.stroke->style != 1)
        return true;
    return std::any_of(mesh.submeshes.begin(), mesh.submeshes.end(), hasScalingStroke);
}

sk_sp<FillFilter> makeOverlayFillEffect(Color color, int16_t blendMode, int16_t removePremul) {
    return sk_make_sp<FillFilter>(color, blendMode, removePremul);
}

sk_sp<SkShader> makeParticleAntiAliasShader(sk_sp<SkShader> input) {
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(kParticleAntiAliasSource));
    if (!result.effect) {
        spdlog::debug("{}", result.errorText.c_str());
        return input;
    }
    sk_sp<SkShader> children[] = {input};
    return result.effect->makeShader(nullptr, children, 1, nullptr, false);
}

void paintWithRenderEffects(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info) {
    const orrery::Rect bounds = renderBounds(mesh, info);
    if (std::max(bounds.size.x, bounds.size.y) == 0.0)
        return;

    // The offscreen keeps only the fractional part of the translation, so a mesh moved by whole pixels
    // renders to the same pixels.
    const SkMatrix& item = info.itemMatrix;
    const double w = item.hasPerspective() ? item.get(SkMatrix::kMPersp2) : 1.0;
    const double tx = item.getTranslateX() / w;
    const double ty = item.getTranslateY() / w;
    const SkMatrix withoutTranslation =
        SkMatrix::Concat(SkMatrix::Translate(static_cast<float>(-tx), static_cast<float>(-ty)), item);
    orrery::Rect device;
    {
        const SkRect mapped = withoutTranslation.mapRect(toSkRect(bounds));
        device = orrery::Rect({mapped.left(), mapped.top()}, {mapped.width(), mapped.height()});
        roundOutward(device);
    }
    if (std::min(device.size.x, device.size.y) < 1.0)
        return;
    sk_sp<SkSurface> surface = makeOffscreenSurface(info.canvas, device.size, 1.0);
    if (!surface) {
        spdlog::debug("Could not create offscreen surface for render effect.");
        return;
    }
    const SkMatrix offscreen =
        SkMatrix::Concat(SkMatrix::Translate(static_cast<float>(tx - std::floor(tx) - device.position.x),
                                             static_cast<float>(ty - std::floor(ty) - device.position.y)),
                         withoutTranslation);
    ShapeRendering::PaintInfo inside = info;
    inside.canvas = surface->getCanvas();
    inside.canvas->setMatrix(offscreen);
    ShapeRendering::paintMeshGeometryAndChildren(mesh, inside);

    sk_sp<SkImage> image = surface->makeImageSnapshot();
    SkMatrix inverse;
    if (offscreen.isIdentity() || !offscreen.invert(&inverse))
        inverse = SkMatrix::I();
    const double itemScale = item.getMaxScale() < 0.0f ? 1.0 : item.getMaxScale();
    const double resolutionScale = info.devicePixelRatio * itemScale;
    const double canvasScale = info.canvas->getTotalMatrix().getMaxScale();
    const double samplingRatio = canvasScale / resolutionScale;
    bool linear = !info.hideGuides && samplingRatio < 1.0;
    if (!mesh.renderEffects.empty())
        linear = mesh.renderEffects.front()->linearSampling || linear;
    if (std::any_of(mesh.renderEffects.begin(), mesh.renderEffects.end(),
                    [](const sk_sp<IRenderEffect>& effect) { return !effect->allowLinearSampling; }))
        linear = false;
    EffectImage result{
        image->makeShader(
            SkTileMode::kDecal, SkTileMode::kDecal,
            SkSamplingOptions(linear ? SkFilterMode::kLinear : SkFilterMode::kNearest, SkMipmapMode::kNone),
            &inverse),
        bounds};

    if (info.renderQuality != ShapeRendering::Minimal) {
        const auto run = [&](IRenderEffect& effect, double samplingScale) {
            result =
                effect.apply(std::move(result), &info.itemMatrix, surface, resolutionScale, samplingScale);
        };
        const bool secondSmooth = mesh.renderEffects.size() >= 2 && mesh.renderEffects[1]->linearSampling;
        for (const sk_sp<IRenderEffect>& effect : mesh.renderEffects)
            run(*effect, secondSmooth ? 0.0 : samplingRatio);
        if (info.overlayFill && info.overlayColor.argb > 0xffffffu)
            run(*makeOverlayFillEffect(info.overlayColor, 3, 0), samplingRatio);
        if (info.blurSigma > 0.0)
            run(*makeBlurWrapper({info.blurSigma, info.blurSigma}, 3, makeDummyEffect()), samplingRatio);
    }
    if (samplingRatio >= 1.0)
        result.shader =
            rasterizeShader(surface, toSkRect(result.rect), result.shader, samplingRatio, resolutionScale);
    if (mesh.hasParticles && info.renderQuality == ShapeRendering::Full)
        result.shader = makeParticleAntiAliasShader(result.shader);

    // An effect that lost the image leaves nothing to draw, rather than a rectangle in the paint's colour.
    if (info.ignoreBlendModes || !result.shader)
        return;
    SkPaint paint;
    paint.setShader(result.shader);
    if (info.blendMode < 30) {
        if (isSkiaBlendMode(info.blendMode))
            paint.setBlendMode(static_cast<SkBlendMode>(info.blendMode));
        info.canvas->drawRect(toSkRect(result.rect), paint);
        return;
    }
    const SkPaint layer = paintForBlend(info);
    info.canvas->saveLayer(nullptr, &layer);
    paint.setBlendMode(SkBlendMode::kSrc);
    info.canvas->drawRect(toSkRect(result.rect), paint);
    info.canvas->restore();
}

} // namespace orrery

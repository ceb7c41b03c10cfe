#include "core/render/painting/MeshPainting.h"

#include "core/geometry/PolyMesh.h"
#include "core/render/painting/ClipScope.h"
#include "core/render/painting/FillStrokePainting.h"
#include "core/render/painting/FilterComposition.h"
#include "core/render/painting/IShaderRenderInfo.h"
#include "core/render/painting/RenderEffectLayer.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkBlender.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/effects/SkLumaColorFilter.h"
#include "include/pathops/SkPathOps.h"

namespace {

bool hasFeatheredMask(const PolyMesh& mesh) {
    return mesh.hasClippingMask() && mesh.featherClippingMask() && mesh.getFeather() > 0.0;
}

// A layer composited at the opacity, when the opacity is below 1; returns whether it was opened.
bool openOpacityLayer(SkCanvas* canvas, double opacity) {
    if (!(opacity < 1.0))
        return false;
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setAlphaf(static_cast<float>(opacity));
    canvas->saveLayer(nullptr, &paint);
    return true;
}

// A feathered mask cannot clip softly: the geometry is cut by it and the feather's blur softens the edge.
void paintSubmesh(const PolyMesh& child, const PolyMesh& parent, const ShapeRendering::PaintInfo& info) {
    if (hasFeatheredMask(child) && !parent.isComposition) {
        PolyMesh cut = child;
        orrery::intersectGeometryWithClip(cut, nullptr);
        ShapeRendering::paintMesh(cut, info);
        return;
    }
    ShapeRendering::paintMesh(child, info);
}

void paintSubmeshes(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info, bool onTop) {
    for (const PolyMesh& child : mesh.submeshes) {
        if (child.drawOnTopOfParent == onTop && child.visible())
            paintSubmesh(child, mesh, info);
    }
}

} // namespace

namespace ShapeRendering {

void extractInfo(const PolyMesh& mesh, PaintInfo& info, bool keepInherited, double opacity,
                 SkBlendMode blendMode) {
    if (mesh.fill)
        info.fill = mesh.fill;
    else if (!keepInherited)
        info.fill.reset();
    if (mesh.stroke)
        info.stroke = mesh.stroke;
    else if (!keepInherited)
        info.stroke.reset();
    if (!mesh.filters.empty() || !keepInherited) {
        const FillShaderRenderInfo fillInfo(info.itemMatrix, mesh);
        orrery::composeFilterShaders(info, mesh.filters, fillInfo, keepInherited);
        if (sk_sp<SkImageFilter> image = orrery::composeImageFilters(mesh.filters); image || !keepInherited)
            info.imageFilter = std::move(image);
        if (sk_sp<SkColorFilter> color = orrery::composeColorFilterList(mesh.filters);
            color || !keepInherited)
            info.colorFilter = std::move(color);
    }
    if (blendMode != SkBlendMode::kSrcOver && !info.ignoreBlendModes)
        info.blendMode = static_cast<int32_t>(blendMode);
    if (mesh.isComposition) {
        info.itemMatrix = SkMatrix::I();
        if (info.canvas)
            info.layerMatrix = info.canvas->getTotalMatrix();
    } else if (!mesh.isCompositionReference && !mesh.isGroup) {
        info.opacity *= opacity;
    }
    if (!keepInherited) {
        info.feather = mesh.getFeather();
        info.featherClippingMask = mesh.featherClippingMask();
    }
}

void extractInfo(const PolyMesh& mesh, PaintInfo& info) {
    extractInfo(mesh, info, mesh.inheritsStyle, mesh.opacity(), static_cast<SkBlendMode>(mesh.blendMode));
}

void paintMesh(const PolyMesh& mesh, PaintInfo info) {
    ClipScope scope(info.canvas);
    // A frame clips hard even when feathered.
    if (mesh.hasClippingMask() &&
        (!mesh.featherClippingMask() || mesh.getFeather() <= 0.0 || mesh.isComposition))
        applyClip(scope, mesh.clippingMask(), mesh.clippingMode, SkClipOp::kIntersect);
    extractInfo(mesh, info);
    paintMeshWithoutMaskOrExtract(mesh, info);
}

void paintMeshWithoutMask(const PolyMesh& mesh, PaintInfo info) {
    extractInfo(mesh, info);
    paintMeshWithoutMaskOrExtract(mesh, info);
}

void paintMeshWithoutMaskOrExtract(const PolyMesh& mesh, PaintInfo& info) {
    const bool layer = mesh.isCompositionReference && openOpacityLayer(info.canvas, mesh.opacity());
    orrery::paintWithTrackMatte(mesh, info);
    if (layer)
        info.canvas->restore();
}

void paintMeshGeometryAndChildren(const PolyMesh& mesh, const PaintInfo& info) {
    if (info.hideGuides && mesh.isGuide)
        return;
    PaintInfo working = info;
    paintSubmeshes(mesh, working, false);
    if (hasFeatheredMask(mesh) && !mesh.isComposition) {
        PolyMesh cut = mesh;
        orrery::intersectGeometryWithClip(cut, nullptr);
        orrery::paintMeshGeometry(cut, info);
    } else {
        orrery::paintMeshGeometry(mesh, info);
    }
    // The group's opacity covers the children on top as one, not its own geometry or those beneath.
    const bool groupLayer = mesh.isGroup && openOpacityLayer(info.canvas, mesh.opacity());
    if (!mesh.submeshes.empty() && mesh.geometry()->empty() && mesh.inheritsStyle)
        extractInfo(mesh, working);
    paintSubmeshes(mesh, working, true);
    if (groupLayer)
        info.canvas->restore();
}

} // namespace ShapeRendering

namespace orrery {

void paintWithTrackMatte(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info) {
    if (!mesh.hasTrackMatte()) {
        paintContent(mesh, info);
        return;
    }
    const int mode = mesh.trackMatteMode;
    SkCanvas* canvas = info.canvas;
    SkPaint outer;
    outer.setAntiAlias(true);
    if (!info.ignoreBlendModes) {
        if (info.blendMode >= 30)
            outer.setBlender(makeAlphaAddBlender(info.blendMode));
        else if (isSkiaBlendMode(info.blendMode))
            outer.setBlendMode(static_cast<SkBlendMode>(info.blendMode));
    }
    canvas->saveLayer(nullptr, &outer);
    SkPaint matteLayer;
    matteLayer.setAntiAlias(true);
    if (mode == MatteLuma || mode == MatteLumaInverted)
        matteLayer.setColorFilter(SkLumaColorFilter::Make());
    canvas->saveLayer(nullptr, &matteLayer);
    const PolyMesh matte = mesh.trackMatte();
    ShapeRendering::PaintInfo matteInfo = info;
    ShapeRendering::extractInfo(matte, matteInfo);
    paintContent(matte, matteInfo);
    SkPaint content;
    content.setAntiAlias(true);
    if (mode == MatteAlpha || mode == MatteLuma || mode == MattePainted)
        content.setBlendMode(SkBlendMode::kSrcIn);
    else if (mode == MatteAlphaInverted || mode == MatteLumaInverted || mode == MattePaintedInverted)
        content.setBlendMode(SkBlendMode::kSrcOut);
    canvas->saveLayer(nullptr, &content);
    paintContent(mesh, info);
    canvas->restore();
    canvas->restore();
    canvas->restore();
}

void paintContent(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info) {
    if (mesh.linearGamma) {
        SkPaint gamma;
        gamma.setColorFilter(SkColorFilters::LinearToSRGBGamma());
        info.canvas->saveLayer(nullptr, &gamma);
    }
    const bool effects = !mesh.renderEffects.empty() && !info.ignoreBlendModes &&
                         info.renderQuality != ShapeRendering::Minimal;
    if (effects || info.blurSigma > 0.0 || info.overlayFill || mesh.hasParticles)
        paintWithRenderEffects(mesh, info);
    else
        ShapeRendering::paintMeshGeometryAndChildren(mesh, info);
    if (mesh.linearGamma)
        info.canvas->restore();
}

void intersectGeometryWithClip(PolyMesh& mesh, const PolyMesh* clipSource) {
    SkOpBuilder builder;
    builder.add(mesh.geometry()->path, kUnion_SkPathOp);
    builder.add((clipSource ? clipSource : &mesh)->clippingMask().path, kIntersect_SkPathOp);
    SkPath result;
    builder.resolve(&result);
    mesh.setGeometry(orrery::Path(result));
}

} // namespace orrery

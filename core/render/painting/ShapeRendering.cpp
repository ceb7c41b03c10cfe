#include "core/render/painting/ShapeRendering.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/render/painting/ClipScope.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkPathEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ShapeRendering {

namespace {

constexpr int32_t kSrcOver = static_cast<int32_t>(SkBlendMode::kSrcOver);

// The colour's channels with its alpha scaled by the paint's current alpha and the opacity.
void setPaintColor(SkPaint& paint, Color color, double opacity) {
    const double alpha = std::trunc(color.alpha() * (paint.getAlphaf() * opacity));
    paint.setARGB(static_cast<U8CPU>(std::clamp(alpha, 0.0, 255.0)), static_cast<U8CPU>(color.red()),
                  static_cast<U8CPU>(color.green()), static_cast<U8CPU>(color.blue()));
}

// A stroke draws something unless it is a normal stroke of width 0 (NaN is not 0).
bool strokeDraws(const Stroke& stroke) {
    return !(stroke.width == 0.0) || stroke.style != 0;
}

void applyStroke(SkPaint& paint, const Stroke& stroke) {
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(stroke.style == 2 ? 0.0f : static_cast<float>(stroke.width));
    paint.setStrokeCap(static_cast<SkPaint::Cap>(stroke.cap));
    paint.setStrokeJoin(static_cast<SkPaint::Join>(stroke.join));
    paint.setStrokeMiter(static_cast<float>(stroke.miterLimit));
    if (stroke.dash)
        paint.setPathEffect(stroke.dash);
    setPaintColor(paint, stroke.fill.color, stroke.fill.alpha);
}

orrery::Path trimmedStrokePath(const orrery::Path& path, const Stroke& stroke) {
    orrery::Path trimmed = path;
    if (stroke.trimEnabled)
        stroke.trim.apply(trimmed);
    return trimmed;
}

// A stroke whose width is in logical pixels of the target, whatever the canvas's scale.
void drawScreenSpaceStroke(const PaintInfo& info, const orrery::Path& path, const Stroke& stroke,
                           const SkPaint& paint) {
    SkCanvas* canvas = info.canvas;
    const int saved = canvas->save();
    const auto ratio = static_cast<float>(info.devicePixelRatio);
    SkMatrix toScreen;
    if (!SkMatrix::Scale(ratio, ratio).invert(&toScreen))
        toScreen = SkMatrix::I();
    toScreen.preConcat(canvas->getTotalMatrix());
    orrery::Path mapped = trimmedStrokePath(path, stroke);
    mapped.transform(toScreen);
    canvas->setMatrix(SkMatrix::Scale(ratio, ratio));
    canvas->drawPath(mapped.path, paint);
    canvas->restoreToCount(saved);
}

void paintStroke(const PaintInfo& info, const orrery::Path& path, const Stroke& stroke, SkPaint paint) {
    if (stroke.style == 1) {
        applyStroke(paint, stroke);
        drawScreenSpaceStroke(info, path, stroke, paint);
    } else if (stroke.align == 0 || stroke.style == 2) {
        applyStroke(paint, stroke);
        const orrery::Path trimmed = trimmedStrokePath(path, stroke);
        if (!trimmed.empty())
            info.canvas->drawPath(trimmed.path, paint);
    } else {
        // Inside and outside strokes are drawn as the filled outline that the stroke cuts to its side.
        orrery::Path outline = path;
        stroke.apply(outline);
        setPaintColor(paint, stroke.fill.color, stroke.fill.alpha);
        info.canvas->drawPath(outline.path, paint);
    }
}

void paintPath(const orrery::Path& path, const PaintInfo& info) {
    const SkPaint base = paintForInfo(info, false);
    if (info.fill) {
        SkPaint paint = base;
        setPaintColor(paint, info.fill->color, info.fill->alpha);
        info.canvas->drawPath(path.path, paint);
    }
    if (info.stroke && strokeDraws(*info.stroke))
        paintStroke(info, path, *info.stroke, base);
}

// The mesh's own geometry, stored in its parent's space, drawn in its own space under its transform so
// that strokes scale with the shape.
void paintMeshGeometry(const PolyMesh& mesh, const PaintInfo& info) {
    if (info.skipFrameGeometry && mesh.isComposition)
        return;
    if ((!info.fill && !info.stroke) || mesh.geometry()->empty())
        return;
    const SkMatrix total = mesh.totalTransform();
    SkMatrix inverse;
    if (total.isIdentity() || !total.invert(&inverse))
        inverse = SkMatrix::I();
    orrery::Path local = *mesh.geometry();
    local.transform(inverse);
    SkCanvas* canvas = info.canvas;
    canvas->save();
    canvas->concat(total);
    paintPath(local, info);
    canvas->restore();
}

void paintChildren(const PolyMesh& mesh, const PaintInfo& info, bool onTop) {
    for (const PolyMesh& child : mesh.submeshes) {
        if (child.drawOnTopOfParent == onTop && child.visible())
            paintMesh(child, info);
    }
}

} // namespace

SkPaint commonPaint(SkFilterQuality) {
    SkPaint paint;
    paint.setDither(true);
    return paint;
}

SkPaint paintForInfo(const PaintInfo& info, bool plain) {
    SkPaint paint = commonPaint(static_cast<SkFilterQuality>(info.filterQuality));
    if (!plain) {
        const auto alpha = static_cast<uint32_t>(static_cast<int64_t>(info.opacity * 255.0));
        paint.setAlphaf(static_cast<float>(alpha) * (1.0f / 255.0f));
        const bool skiaMode =
            info.blendMode >= 0 && info.blendMode <= static_cast<int32_t>(SkBlendMode::kLastMode);
        paint.setBlendMode(skiaMode ? static_cast<SkBlendMode>(info.blendMode) : SkBlendMode::kSrcOver);
        paint.setMaskFilter(info.maskFilter);
        paint.setImageFilter(info.imageFilter);
        paint.setColorFilter(info.colorFilter);
    }
    paint.setAntiAlias(info.renderQuality == Full);
    return paint;
}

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
    if (static_cast<int32_t>(blendMode) != kSrcOver && !info.ignoreBlendModes)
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
    if (mesh.hasClippingMask())
        scope.applyClip(mesh.clippingMask(), mesh.clippingMode, SkClipOp::kIntersect);
    extractInfo(mesh, info);
    paintMeshWithoutMaskOrExtract(mesh, info);
}

void paintMeshWithoutMask(const PolyMesh& mesh, PaintInfo info) {
    extractInfo(mesh, info);
    paintMeshWithoutMaskOrExtract(mesh, info);
}

void paintMeshWithoutMaskOrExtract(const PolyMesh& mesh, PaintInfo& info) {
    const bool layer = mesh.isCompositionReference && mesh.opacity() < 1.0;
    if (layer) {
        SkPaint paint;
        paint.setAntiAlias(true);
        paint.setAlphaf(static_cast<float>(mesh.opacity()));
        info.canvas->saveLayer(nullptr, &paint);
    }
    // A mesh composited in linear light is converted to sRGB as a whole.
    if (mesh.linearGamma) {
        SkPaint gamma;
        gamma.setColorFilter(SkColorFilters::LinearToSRGBGamma());
        info.canvas->saveLayer(nullptr, &gamma);
    }
    paintMeshGeometryAndChildren(mesh, info);
    if (mesh.linearGamma)
        info.canvas->restore();
    if (layer)
        info.canvas->restore();
}

void paintMeshGeometryAndChildren(const PolyMesh& mesh, const PaintInfo& info) {
    if (info.hideGuides && mesh.isGuide)
        return;
    PaintInfo working = info;
    paintChildren(mesh, working, false);
    paintMeshGeometry(mesh, info);
    const bool groupLayer = mesh.isGroup && mesh.opacity() < 1.0;
    if (groupLayer) {
        SkPaint paint;
        paint.setAntiAlias(true);
        paint.setAlphaf(static_cast<float>(mesh.opacity()));
        info.canvas->saveLayer(nullptr, &paint);
    }
    if (!mesh.submeshes.empty() && mesh.geometry()->empty() && mesh.inheritsStyle)
        extractInfo(mesh, working);
    paintChildren(mesh, working, true);
    if (groupLayer)
        info.canvas->restore();
}

void paintGeometry(const orrery::Path& path, const PaintInfo& info) {
    if ((!info.fill && !info.stroke) || path.empty())
        return;
    paintPath(path, info);
}

} // namespace ShapeRendering

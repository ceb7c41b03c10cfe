#include "core/render/painting/FillStrokePainting.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/render/painting/FillShaders.h"
#include "core/render/painting/IShaderRenderInfo.h"
#include "core/render/painting/ParticlePainting.h"
#include "core/render/painting/ShapeRendering.h"
#include "core/render/painting/TaperedStroke.h"
#include "include/core/SkBlender.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkShader.h"

namespace {

// A normal stroke of width 0 draws nothing; NaN is not 0.
bool strokeDraws(const Stroke& stroke) {
    return !(stroke.width == 0.0) || stroke.style != 0;
}

SkMatrix inverseOrIdentity(const SkMatrix& matrix) {
    SkMatrix inverse;
    if (matrix.isIdentity() || !matrix.invert(&inverse))
        return SkMatrix::I();
    return inverse;
}

// Inside alignment: the closed contours stroked at double width, then the half outside the path erased
// together with any fill fringe. Open contours get no inside stroke.
void drawInsideStroke(const ShapeRendering::PaintInfo& info, const orrery::Path& path, const Stroke& stroke,
                      SkPaint& paint) {
    const SkPaint::Cap cap = paint.getStrokeCap();
    if (stroke.trimEnabled)
        paint.setStrokeCap(SkPaint::kButt_Cap);
    const SkScalar width = paint.getStrokeWidth();
    paint.setStrokeWidth(width * 2);
    orrery::visitContours(path, [&](orrery::Path&& contour) {
        if (contour.isClosed())
            orrery::drawStrokePath(info, stroke, paint, contour.path);
    });
    paint.setStrokeWidth(width);
    if (stroke.trimEnabled)
        paint.setStrokeCap(cap);
    info.canvas->clipPath(path.path, SkClipOp::kDifference, true);
    info.canvas->drawColor(SK_ColorTRANSPARENT, SkBlendMode::kSrc);
}

// Outside alignment: open contours centred; closed ones at double width with the inside clipped away,
// and a one-pixel hairline along the whole path covering the seam between fill and stroke.
void drawOutsideStroke(const ShapeRendering::PaintInfo& info, const orrery::Path& path, const Stroke& stroke,
                       SkPaint& paint) {
    orrery::visitContours(path, [&](orrery::Path&& contour) {
        if (!contour.isClosed()) {
            orrery::drawStrokePath(info, stroke, paint, contour.path);
            return;
        }
        const SkPaint::Cap cap = paint.getStrokeCap();
        const SkScalar width = paint.getStrokeWidth();
        if (stroke.trimEnabled || stroke.tapered)
            paint.setStrokeCap(SkPaint::kButt_Cap);
        paint.setStrokeWidth(width * 2);
        info.canvas->save();
        info.canvas->clipPath(path.path, SkClipOp::kDifference, true);
        orrery::drawStrokePath(info, stroke, paint, contour.path);
        info.canvas->restore();
        paint.setStrokeWidth(width);
        paint.setStrokeCap(cap);
    });
    paint.setStrokeWidth(0);
    orrery::drawScreenSpaceStroke(info, path.path, stroke, paint);
}

} // namespace

namespace ShapeRendering {

void paintGeometry(const orrery::Path& path, const PaintInfo& info) {
    if ((!info.fill && !info.stroke) || path.empty())
        return;
    const PathShaderRenderInfo pathInfo(info.itemMatrix, path);
    orrery::paintPathBlended(path, info, pathInfo, pathInfo);
}

void paintPath__(const orrery::Path& path, const PaintInfo& info, const IShaderRenderInfo& fillInfo,
                 const IShaderRenderInfo& strokeInfo) {
    SkCanvas* canvas = info.canvas;
    SkPaint base = paintForInfo(info, false);
    const PaintInfo plainInfo = info;
    const bool stroking = info.stroke && strokeDraws(*info.stroke);
    // One image filter over fill and stroke together, so a shadow follows their common outline.
    const bool sharedFilter = info.imageFilter && info.fill && stroking;
    const SkMatrix saved = canvas->getTotalMatrix();
    if (sharedFilter) {
        canvas->setMatrix(info.layerMatrix);
        canvas->saveLayer(nullptr, &base);
        canvas->setMatrix(saved);
    }
    if (info.feather > 0.0)
        base.setMaskFilter(
            SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, static_cast<SkScalar>(info.feather), false));
    // An inside stroke is cut back inside a layer that applies opacity, blend mode, filters and feather
    // once the cut is done.
    const bool insideLayer = stroking && info.stroke->align == 1;
    if (insideLayer) {
        canvas->saveLayer(nullptr, &base);
        canvas->setMatrix(saved);
    }
    const bool useShaders = info.renderQuality != Minimal;
    const auto stylePaint = [&] {
        SkPaint paint = insideLayer ? paintForInfo(plainInfo, true) : base;
        if (sharedFilter)
            paint.setImageFilter(nullptr);
        return paint;
    };
    if (info.fill) {
        SkPaint paint = stylePaint();
        orrery::applyFill(paint, *info.fill, fillInfo, useShaders, plainInfo);
        orrery::applyFilterShader(paint, info);
        canvas->drawPath(path.path, paint);
    }
    if (stroking) {
        const Stroke& stroke = *info.stroke;
        SkPaint paint = stylePaint();
        orrery::applyStroke(paint, stroke, strokeInfo, useShaders, plainInfo);
        orrery::applyFilterShader(paint, info);
        if (stroke.style == 1)
            orrery::drawScreenSpaceStroke(info, path.path, stroke, paint);
        else if (stroke.align == 0)
            orrery::drawStrokePath(info, stroke, paint, path.path);
        else if (stroke.align == 1)
            drawInsideStroke(info, path, stroke, paint);
        else
            drawOutsideStroke(info, path, stroke, paint);
    }
    // Closed for every style, a fixed on-screen width included.
    if (insideLayer)
        canvas->restore();
    if (sharedFilter) {
        canvas->restore();
        canvas->setMatrix(saved);
    }
}

} // namespace ShapeRendering

namespace orrery {

void paintMeshGeometry(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info) {
    if (info.skipFrameGeometry && mesh.isComposition)
        return;
    if (mesh.hasParticles) {
        paintParticles(info, mesh);
        return;
    }
    if ((!info.fill && !info.stroke) || mesh.geometry()->empty())
        return;
    const SkMatrix total = mesh.totalTransform();
    orrery::Path local = *mesh.geometry();
    local.transform(inverseOrIdentity(total));
    SkCanvas* canvas = info.canvas;
    canvas->save();
    canvas->concat(total);
    const ShapeRendering::FillShaderRenderInfo fillInfo(info.itemMatrix, mesh);
    const ShapeRendering::StrokeShaderRenderInfo strokeInfo(info.itemMatrix, mesh,
                                                            info.stroke ? &*info.stroke : nullptr);
    paintPathBlended(local, info, fillInfo, strokeInfo);
    canvas->restore();
}

void paintPathBlended(const orrery::Path& path, const ShapeRendering::PaintInfo& info,
                      const IShaderRenderInfo& fillInfo, const IShaderRenderInfo& strokeInfo) {
    if (info.blendMode < 30) {
        ShapeRendering::paintPath__(path, info, fillInfo, strokeInfo);
        return;
    }
    const SkPaint layer = paintForBlend(info);
    ShapeRendering::PaintInfo source = info;
    source.blendMode = static_cast<int32_t>(SkBlendMode::kSrc);
    info.canvas->saveLayer(nullptr, &layer);
    ShapeRendering::paintPath__(path, source, fillInfo, strokeInfo);
    info.canvas->restore();
}

void drawStrokePath(const ShapeRendering::PaintInfo& info, const Stroke& stroke, const SkPaint& paint,
                    const SkPath& path) {
    const SkPath trimmed = trimmedStrokePath(path, stroke);
    if (trimmed.countVerbs() == 0)
        return;
    // A profile of fewer than two points describes no taper: the constant-width stroke is drawn instead.
    if (stroke.tapered && stroke.taperProfile.size() >= 2) {
        SkPaint fill = paint;
        fill.setStyle(SkPaint::kFill_Style);
        info.canvas->drawPath(taperedStrokePath(orrery::Path(trimmed), stroke, paint), fill);
        return;
    }
    info.canvas->drawPath(trimmed, paint);
}

void drawScreenSpaceStroke(const ShapeRendering::PaintInfo& info, const SkPath& path, const Stroke& stroke,
                           const SkPaint& paint) {
    SkCanvas* canvas = info.canvas;
    const int saved = canvas->save();
    const auto ratio = static_cast<SkScalar>(info.devicePixelRatio);
    const SkMatrix toScreen =
        SkMatrix::Concat(inverseOrIdentity(SkMatrix::Scale(ratio, ratio)), canvas->getTotalMatrix());
    SkPath mapped;
    path.transform(toScreen, &mapped);
    canvas->setMatrix(SkMatrix::Scale(ratio, ratio));
    canvas->drawPath(trimmedStrokePath(mapped, stroke), paint);
    canvas->restoreToCount(saved);
}

void applyFilterShader(SkPaint& paint, const ShapeRendering::PaintInfo& info) {
    if (!info.filterShader)
        return;
    sk_sp<SkShader> source = paint.refShader() ? paint.refShader() : SkShaders::Color(paint.getColor());
    paint.setShader(SkShaders::Blend(SkBlendMode::kSrcIn, info.filterShader, std::move(source)));
}

} // namespace orrery

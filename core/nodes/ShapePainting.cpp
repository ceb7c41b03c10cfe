// How a shape paints itself as a render item: feather settings, its style, and sampled motion blur.

#include "core/nodes/CompNode.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/ShapeNodeIds.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkCanvas.h"

void ShapeNode::paint(ShapeRendering::PaintInfo info) {
    const ShapeNodeIds& id = shapeIds();
    info.feather = getAttr(id.featherAmount).as<double>();
    info.featherClippingMask = getAttr(id.featherMasks).as<bool>();
    DrawableNode::paint(info);
}

void ShapeNode::extractPaintInfo(ShapeRendering::PaintInfo& info) {
    const ShapeNodeIds& id = shapeIds();
    renderMesh().setTrackMatteMode(static_cast<orrery::MatteMode>(getAttr(id.matteMode).as<int>()));
    ShapeRendering::extractInfo(getMesh(), info, false, getAttr(id.opacity).as<double>() * 0.01,
                                static_cast<SkBlendMode>(getBlendMode()));
}

void ShapeNode::paintStyled(ShapeRendering::PaintInfo info) {
    const CompNode* comp =
        getAttr(shapeIds().motionBlur).as<short>() == 1 ? orrery::findParentComp(this, false) : nullptr;
    if (comp && comp->getAttr(compositionIdsForShapes().motionBlur).as<short>() == 1)
        paintMotionBlur(*comp, info);
    else
        GraphicsMeshItem::paintStyled(info);
}

void ShapeNode::paintMotionBlur(const CompNode& comp, ShapeRendering::PaintInfo info) {
    const CompositionIdsForShapes& compIds = compositionIdsForShapes();
    const int samples = comp.getAttr(compIds.motionBlurSamples).as<int>();
    const double shutter = comp.getAttr(compIds.shutterAngle).as<double>();
    const double centre = comp.getAttr(compIds.blurCentre).as<double>();
    const double align = comp.getAttr(compIds.blurAlign).as<double>();
    // One sample, none (the count would divide by zero) or a closed shutter: the shape drawn once, with
    // its style taken once.
    if (samples <= 1 || shutter == 0.0) {
        GraphicsMeshItem::paintStyled(info);
        return;
    }
    extractPaintInfo(info);
    const int share = 255 / samples;
    const int remainder = 255 % samples;
    SkCanvas& canvas = *info.canvas;
    const SkMatrix base = canvas.getTotalMatrix();
    SkMatrix undoPlacement;
    if (!SkMatrix::Concat(scopeTransform(), getTransform()).invert(&undoPlacement))
        undoPlacement = SkMatrix::I();
    canvas.setMatrix(SkMatrix::Concat(base, undoPlacement));
    SkPaint outer = ShapeRendering::commonPaint(static_cast<SkFilterQuality>(info.filterQuality));
    outer.setAlphaf(1.0f);
    const bool skiaMode = info.blendMode >= 0 && info.blendMode <= static_cast<int>(SkBlendMode::kLastMode);
    outer.setBlendMode(skiaMode ? static_cast<SkBlendMode>(info.blendMode) : SkBlendMode::kSrcOver);
    canvas.saveLayer(SkCanvas::SaveLayerRec(nullptr, &outer, nullptr, SkCanvas::kF16ColorType));
    SkPaint sample;
    sample.setBlendMode(SkBlendMode::kPlus);
    for (int i = 0; i < samples; ++i) {
        const double offset = i * shutter / (360.0 * samples) +
                              ((align / 100.0 - 1.0) * shutter / 2.0 + 360.0 * centre) / 360.0;
        const auto transform = valueAtTimeOffset<SkMatrix>(transformAttr(), offset);
        const auto scope = valueAtTimeOffset<SkMatrix>(scopeTransformAttr(), offset);
        const SkMatrix current = canvas.getTotalMatrix();
        canvas.setMatrix(SkMatrix::Concat(current, SkMatrix::Concat(scope, transform)));
        sample.setAlphaf(static_cast<float>(i < remainder ? share + 1 : share) / 255.0f);
        canvas.saveLayer(nullptr, &sample);
        const PolyMesh shape = valueAtTimeOffset<PolyMesh>(renderShapeAttr(), offset);
        ShapeRendering::paintMeshWithoutMaskOrExtract(shape, info);
        canvas.restore();
        canvas.setMatrix(current);
    }
    canvas.restore();
    canvas.setMatrix(base);
}

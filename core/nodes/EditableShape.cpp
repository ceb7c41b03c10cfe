#include "core/nodes/EditableShape.h"

#include "core/geometry/editable/EditablePath.h"
#include "core/graph/AnimationCurvePath.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/render/painting/ShapeRendering.h"
#include "include/core/SkCanvas.h"

#include <cstdint>

namespace {

struct Ids {
    int inputPath = orrery::attrIdOf("editableShape", "inputPath");
    int fillRule = orrery::attrIdOf("editableShape", "fillRule");
    int onionSkinning = orrery::attrIdOf("editableShape", "onionSkinning");
    int transform = orrery::attrIdOf("editableShape", "transform");
    int scopeTransform = orrery::attrIdOf("editableShape", "scopeTransform");
    int renderShape = orrery::attrIdOf("editableShape", "renderShape");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

Stroke ghostOutline(Color color) {
    Stroke stroke;
    stroke.fill = VectorFill(color);
    stroke.style = 1;
    stroke.width = 2.0;
    stroke.cap = 0;
    stroke.join = 0;
    stroke.align = 0;
    stroke.miterLimit = 10.0;
    return stroke;
}

Color withAlpha(Color color, std::uint32_t alpha) {
    return Color((alpha & 0xffu) << 24 | (color.argb & 0x00ffffffu));
}

} // namespace

void EditableShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &EditableShape::computePath);
}

void EditableShape::computePath(Var& out, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(manager))
        return;
    const auto input = manager.value<orrery::editable::EditablePath>(getActiveAttribute(ids().inputPath));
    const int fillRule = manager.value<int>(getActiveAttribute(ids().fillRule));
    orrery::Path path = input.path();
    // Our numbering puts even-odd first, the reverse of skia's fill types.
    if (fillRule == 0)
        path.setFillRule(SkPathFillType::kEvenOdd);
    else if (fillRule == 1)
        path.setFillRule(SkPathFillType::kWinding);
    *mesh = PolyMesh(std::move(path));
    applyCommon(out, manager);
}

bool EditableShape::isAnimated() const {
    const Attribute* input = getActiveAttribute(ids().inputPath);
    return input && dynamic_cast<AnimationCurvePath*>(input->inputNode());
}

void EditableShape::paintStyled(ShapeRendering::PaintInfo info) {
    if (info.onionSkin.enabled && isAnimated() && getAttr(ids().onionSkinning).as<bool>())
        paintOnionSkinning(info);
    ShapeNode::paintStyled(info);
}

void EditableShape::paintOnionSkinning(ShapeRendering::PaintInfo info) {
    const ShapeRendering::OnionSkin& onion = info.onionSkin;
    if (onion.framesBefore == 0 && onion.framesAfter == 0)
        return;
    SkCanvas* canvas = info.canvas;
    if (!canvas)
        return;
    canvas->save();
    const SkMatrix original = canvas->getTotalMatrix();
    // Ghosts are placed by their own transforms at their frames, so the current placement comes off.
    const SkMatrix local = SkMatrix::Concat(scopeTransform(), renderTransform());
    SkMatrix inverse;
    if (!local.invert(&inverse))
        inverse = SkMatrix::I();
    canvas->setMatrix(SkMatrix::Concat(original, inverse));
    paintOnionSide(info, onion.framesBefore, onion.beforeColor, -1);
    paintOnionSide(info, onion.framesAfter, onion.afterColor, 1);
    canvas->restore();
    canvas->setMatrix(original);
}

void EditableShape::paintOnionSide(const ShapeRendering::PaintInfo& info, int count, Color color,
                                   int direction) {
    if (count <= 0)
        return;
    SkCanvas* canvas = info.canvas;
    const std::uint32_t alpha = color.argb >> 24;
    const float step = static_cast<float>(255 / count) / 255.0f;
    const Color ghostFill = withAlpha(color, static_cast<std::uint32_t>(static_cast<float>(alpha) * step));
    for (int i = 1; i <= count; ++i) {
        const double offset = double(direction * i);
        const auto transform = valueAtTimeOffset<SkMatrix>(getActiveAttribute(ids().transform), offset);
        const auto scope = valueAtTimeOffset<SkMatrix>(getActiveAttribute(ids().scopeTransform), offset);
        const SkMatrix current = canvas->getTotalMatrix();
        canvas->setMatrix(SkMatrix::Concat(current, SkMatrix::Concat(scope, transform)));
        ShapeRendering::PaintInfo ghostInfo = info;
        ghostInfo.blendMode = 3;
        PolyMesh ghost = valueAtTimeOffset<PolyMesh>(getActiveAttribute(ids().renderShape), offset);
        if (!info.onionSkin.outlinesOnly) {
            ghost.fill = VectorFill(ghostFill);
            ShapeRendering::paintMeshWithoutMask(ghost, ghostInfo);
        }
        ghost.fill.reset();
        const double fade = 1.0 - static_cast<double>(static_cast<float>(i - 1) * step);
        ghost.stroke = ghostOutline(withAlpha(color, static_cast<std::uint32_t>(fade * alpha)));
        ShapeRendering::paintMeshWithoutMask(ghost, ghostInfo);
        canvas->setMatrix(current);
    }
}

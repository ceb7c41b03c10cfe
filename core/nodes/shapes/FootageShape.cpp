#include "core/nodes/shapes/FootageShape.h"

#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/ImageAssets.h"
#include "core/nodes/shapes/BackgroundShape.h"
#include "core/values/AssetId.h"

void footageShape::setup() {
    setNodeOutput("polyMesh", &footageShape::calcShape);
    setNodeOutput("resolution", &footageShape::calcResolution);
    setNodeOutput("timeOffset", &footageShape::calcTimeOffset);
    addHierarchyOffsetDependency("timeOffset");
    ShapeNode::setup();
}

void footageShape::calcShape(Var& out, InputManager& in) {
    static const struct {
        int resolution = orrery::attrIdOf("footageShape", "resolution");
        int shrink = orrery::attrIdOf("footageShape", "shrink");
    } id;
    orrery::calcMarginRect(*this, out, in, id.resolution, id.shrink);
}

void footageShape::calcResolution(Var& out, InputManager& in) {
    auto* resolution = orrery::heldValue<num2<int>>(out);
    if (!resolution)
        return;
    static const struct {
        int footageShader = orrery::attrIdOf("footageShape", "footageShader");
        int image = orrery::attrIdOf("imageShader", "image");
    } id;
    Attribute* shaderInput = getActiveAttribute(id.footageShader);
    NodeBase* shader = shaderInput ? shaderInput->inputNode() : nullptr;
    Attribute* image = shader ? shader->getActiveAttribute(id.image) : nullptr;
    if (!image)
        return;
    const Var& stored = image->getValue();
    const AssetId* asset = orrery::heldValue<AssetId>(stored);
    ImageAsset* footage = asset ? orrery::resolveImageAsset(*asset) : nullptr;
    if (!footage)
        return;
    if (const auto size = orrery::posterImageSize(*footage))
        *resolution = *size;
}

void footageShape::calcTimeOffset(Var& out, InputManager& in) {
    if (auto* offset = orrery::heldValue<double>(out))
        *offset = hierarchyOffset();
}

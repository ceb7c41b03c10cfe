// Masks, clipping and track mattes of shapes: the two cached outputs that combine the mask and matte
// layers, and the last two pipeline steps that copy them into the shape's mesh.

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompositionReference.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/ShapeNodeIds.h"

namespace {

bool isAncestor(const NodeBase* candidate, const NodeBase* node) {
    for (NodeBase* ancestor = node->hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (ancestor == candidate)
            return true;
    }
    return false;
}

SkMatrix inverseOrIdentity(const SkMatrix& matrix) {
    SkMatrix inverse;
    return matrix.invert(&inverse) ? inverse : SkMatrix::I();
}

// The shape connected into a mask or matte entry when the entry is switched on.
ShapeNode* enabledShape(Attribute* entry, InputManager& manager) {
    Attribute* link = entry->getChild(0);
    auto* shape = link ? dynamic_cast<ShapeNode*>(link->inputNode()) : nullptr;
    return shape && manager.value<bool>(entry->getChild(1)) ? shape : nullptr;
}

// A layer above the shape gives its own mesh, not the full shape that holds the shape itself.
PolyMesh layerMesh(const ShapeNode* layer, const ShapeNode* shape, InputManager& chain) {
    const ShapeNodeIds& id = shapeIds();
    PolyMesh mesh;
    chain.pull(layer->getActiveAttribute(isAncestor(layer, shape) ? id.polyMesh : id.fullShape), mesh);
    return mesh;
}

orrery::Path maskPath(const ShapeNode* mask, const PolyMesh& mesh) {
    if (dynamic_cast<const CompositionReference*>(mask))
        return mesh.submeshes.empty() ? orrery::Path() : mesh.submeshes.front().clippingMask();
    return mesh.getFlattenedPath();
}

orrery::Path combine(const orrery::Path& accumulated, const orrery::Path& mask, int mode) {
    if (mode == 1)
        return accumulated.differenced(mask);
    if (mode == 2)
        return accumulated.intersected(mask);
    return accumulated.united(mask);
}

} // namespace

void ShapeNode::applyMasks(Var& mesh, InputManager& manager) {
    PolyMesh* shape = orrery::heldValue<PolyMesh>(mesh);
    if (!shape)
        return;
    const ShapeNodeIds& id = shapeIds();
    shape->setFeather(manager.value<double>(getActiveAttribute(id.featherAmount)));
    shape->setFeatherClippingMask(manager.value<bool>(getActiveAttribute(id.featherMasks)));
    PolyMesh masks;
    manager.pull(getActiveAttribute(id.maskCache), masks);
    if (!masks.geometry()->empty())
        shape->setClippingMask(*masks.geometry());
}

void ShapeNode::applyMattes(Var& mesh, InputManager& manager) {
    PolyMesh* shape = orrery::heldValue<PolyMesh>(mesh);
    if (!shape)
        return;
    PolyMesh mattes;
    manager.pull(getActiveAttribute(shapeIds().matteCache), mattes);
    shape->setTrackMatte(mattes);
}

void ShapeNode::calcClippingMask(Var& out, InputManager& manager) {
    PolyMesh* result = orrery::heldValue<PolyMesh>(out);
    if (!result)
        return;
    orrery::Path& clip = *result->geometry();
    clip.clear();
    const Attribute* masks = getActiveAttribute(shapeIds().masks);
    if (!masks || masks->getChildren().empty())
        return;
    if (const CompNode* comp = orrery::findParentComp(this, false)) {
        const auto resolution = manager.value<num2<int>>(comp->resolutionAttr());
        const num2<double> size{double(resolution.x), double(resolution.y)};
        clip.addScreenRect({-size.x / 2, -size.y / 2}, size);
    }
    bool combined = false;
    for (Attribute* entry : masks->getChildren()) {
        const ShapeNode* mask = enabledShape(entry, manager);
        if (!mask)
            continue;
        const int mode = manager.value<int>(entry->getChild(2));
        InputManager chain(entry->getChild(0), &manager, true);
        orrery::Path path = maskPath(mask, layerMesh(mask, this, chain));
        path.transform(TransformNode::getGlobalTransform3d(mask, chain).asM33());
        clip = combine(clip, path, mode);
        combined = true;
    }
    if (!combined) {
        clip.clear();
        return;
    }
    if (clip.empty()) {
        // A mask that leaves nothing clips the whole shape away.
        clip.addRect(orrery::Rect({0.0, 0.0}, {0.0, 0.0}));
        return;
    }
    clip.transform(inverseOrIdentity(TransformNode::getGlobalTransform3d(this, manager).asM33()));
}

void ShapeNode::calcTrackMattes(Var& out, InputManager& manager) {
    PolyMesh* result = orrery::heldValue<PolyMesh>(out);
    if (!result)
        return;
    const ShapeNodeIds& id = shapeIds();
    result->clear();
    const int mode = manager.value<int>(getActiveAttribute(id.matteMode));
    const Attribute* mattes = getActiveAttribute(id.trackMattes);
    if (!mattes || mattes->getChildren().empty())
        return;
    const SkMatrix global = TransformNode::getGlobalTransform(this, manager);
    for (Attribute* entry : mattes->getChildren()) {
        const ShapeNode* matte = enabledShape(entry, manager);
        if (!matte)
            continue;
        InputManager chain(entry->getChild(0), &manager, true);
        PolyMesh mesh = layerMesh(matte, this, chain);
        mesh.setOpacity(chain.value<double>(matte->getActiveAttribute(id.opacity)) * 0.01);
        mesh.setTransform(TransformNode::getGlobalTransform(matte, chain));
        mesh.inheritsStyle = false;
        result->addSubmesh(std::move(mesh));
    }
    result->setTrackMatteMode(static_cast<orrery::MatteMode>(mode));
    result->setTransform(inverseOrIdentity(global));
}

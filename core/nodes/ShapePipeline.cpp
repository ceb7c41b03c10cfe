// The first three steps of the shape pipeline: frozen transform and blend mode, materials, and the
// deformers and filters of the shape and of every group around it.

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/ShapeNodeIds.h"

namespace {

int deformerOutId() {
    static const int id = orrery::attrIdOf("behaviourBase", "out");
    return id;
}

int filterOutId() {
    static const int id = orrery::attrIdOf("filter", "out");
    return id;
}

// Each connected element of the node's list hands the mesh to the connected node's "out", in list order.
void applyList(NodeBase* node, int listId, int outId, Var& mesh, InputManager& manager) {
    const Attribute* list = node->getActiveAttribute(listId);
    if (!list)
        return;
    for (Attribute* element : list->getChildren()) {
        if (!element->inputAttr())
            continue;
        if (Attribute* out = manager.external(element, outId))
            manager.pullAttr(out, mesh);
    }
}

} // namespace

void ShapeNode::applyCommon(Var& mesh, InputManager& manager) {
    if (!orrery::heldValue<PolyMesh>(mesh))
        return;
    applyFreezeAndBlend(mesh, manager);
    applyMaterials(mesh, manager);
    applyDeformersAndFilters(mesh, manager);
    applyMasks(mesh, manager);
    applyMattes(mesh, manager);
}

void ShapeNode::applyFreezeAndBlend(Var& mesh, InputManager& manager) {
    PolyMesh* shape = orrery::heldValue<PolyMesh>(mesh);
    if (!shape)
        return;
    const ShapeNodeIds& id = shapeIds();
    SkMatrix frozen = SkMatrix::I();
    manager.pull(getActiveAttribute(id.frozenTransform), frozen);
    if (frozen.getType() != SkMatrix::kIdentity_Mask)
        shape->setTransform(SkMatrix::Concat(frozen, shape->transform()));
    shape->setBlendMode(static_cast<SkBlendMode>(manager.value<int>(getActiveAttribute(id.blendMode))));
}

void ShapeNode::applyMaterials(Var& mesh, InputManager& manager) {
    PolyMesh* shape = orrery::heldValue<PolyMesh>(mesh);
    if (!shape)
        return;
    const ShapeNodeIds& id = shapeIds();
    Attribute* material = getActiveAttribute(id.material);
    if (material && material->inputNode()) {
        VectorFill fill;
        manager.pull(material, fill);
        shape->fill = fill;
    }
    Attribute* stroke = getActiveAttribute(id.stroke);
    if (stroke && stroke->inputNode()) {
        Stroke style;
        manager.pull(stroke, style);
        shape->stroke = style;
    }
}

void ShapeNode::applyDeformersAndFilters(Var& mesh, InputManager& manager) {
    if (!orrery::heldValue<PolyMesh>(mesh))
        return;
    const ShapeNodeIds& id = shapeIds();
    applyList(this, id.deformers, deformerOutId(), mesh, manager);
    applyList(this, id.filters, filterOutId(), mesh, manager);
    for (NodeBase* ancestor = hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (!dynamic_cast<GroupNode*>(ancestor))
            continue;
        applyList(ancestor, id.deformers, deformerOutId(), mesh, manager);
        applyList(ancestor, id.filters, filterOutId(), mesh, manager);
    }
    if (manager.value<short>(getActiveAttribute(id.motionBlur)) != 2)
        return;
    Attribute* motionBlurFilter = getActiveAttribute(id.motionBlurFilter);
    if (motionBlurFilter && motionBlurFilter->inputNode()) {
        if (Attribute* out = manager.external(motionBlurFilter, filterOutId()))
            manager.pullAttr(out, mesh);
    }
}

#include "core/nodes/behaviours/BooleanBehaviour.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/behaviours/MeshWalk.h"
#include "include/pathops/SkPathOps.h"

#include <utility>
#include <vector>

namespace {

struct Ids {
    int clippingShapes = orrery::attrIdOf("boolean", "clippingShapes");
    int fullShape = orrery::attrIdOf("shape", "fullShape");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

SkPathOp pathOp(int operation) {
    switch (operation) {
    case 1:
        return kDifference_SkPathOp;
    case 2:
        return kIntersect_SkPathOp;
    case 3:
        return kReverseDifference_SkPathOp;
    default:
        return kUnion_SkPathOp;
    }
}

// The global transform of the shape being deformed: that of the first transform node up the chain.
SkMatrix deformedShapeTransform(const InputManager& in) {
    for (const InputManager* step = &in; step; step = step->parent()) {
        if (const auto* transform = dynamic_cast<const TransformNode*>(step->node))
            return transform->globalTransform();
    }
    return SkMatrix::I();
}

} // namespace

void booleanBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &booleanBehaviour::calcOut);
}

void booleanBehaviour::reconfigure() {
    BehaviourNode::reconfigure();
    BehaviourUtils::configureTransformListener(this, false);
}

void booleanBehaviour::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!isEnabled() || !mesh)
        return;
    const Attribute* list = getActiveAttribute(ids().clippingShapes);
    if (!list || list->getChildren().empty())
        return;
    const SkMatrix m = deformedShapeTransform(in);
    std::vector<std::pair<SkPathOp, SkPath>> operands;
    for (Attribute* entry : list->getChildren()) {
        Attribute* connection = entry->getChild(size_t(0));
        NodeBase* clipping = connection ? connection->inputNode() : nullptr;
        if (!dynamic_cast<ShapeNode*>(clipping))
            continue;
        Var pulled{PolyMesh()};
        in.pullAttr(in.external(connection, ids().fullShape), pulled);
        if (!in.value<bool>(entry->getChild(size_t(1))))
            continue;
        const SkPathOp op = pathOp(in.value<int>(entry->getChild(size_t(2))));
        const SkMatrix g = TransformNode::getGlobalTransform(clipping, in);
        orrery::Path outline = pulled.as<PolyMesh>().getFlattenedPath();
        if (outline.pointCount() == 0)
            continue;
        outline.transform(g);
        operands.emplace_back(op, outline.path);
    }
    if (operands.empty())
        return;
    SkMatrix inverse;
    if (m.isIdentity() || !m.invert(&inverse))
        inverse = SkMatrix::I();
    orrery::forEachGeometryChildrenFirst(*mesh, [&](PolyMesh& each) {
        orrery::Path geometry = *each.geometry();
        geometry.transform(m);
        SkOpBuilder builder;
        builder.add(geometry.path, kUnion_SkPathOp);
        for (const auto& [op, path] : operands)
            builder.add(path, op);
        SkPath combined;
        if (!builder.resolve(&combined))
            combined.reset();
        orrery::Path result(combined);
        result.transform(inverse);
        *each.geometry() = result;
    });
}

// A transform node's placement relative to other branches of the hierarchy: keeping it on screen when
// the node moves under another parent, and expressing it in the branch it shares with another node.

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/TransformNode.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

SkM44 inverseOrIdentity(const SkM44& matrix) {
    SkM44 inverse;
    return matrix.invert(&inverse) ? inverse : SkM44();
}

SkMatrix inverseOrIdentity(const SkMatrix& matrix) {
    SkMatrix inverse;
    return matrix.invert(&inverse) ? inverse : SkMatrix::I();
}

// The space a child of the node is placed in: its global 3D transform without the layout transform.
SkM44 frameOf(const TransformNode* node) {
    if (!node)
        return SkM44();
    return node->globalTransform3d() * inverseOrIdentity(SkM44(node->layoutTransform()));
}

TransformNode* transformAtOrAbove(NodeBase* node) {
    for (; node; node = node->hierarchy()->getParent()) {
        if (auto* transform = dynamic_cast<TransformNode*>(node))
            return transform;
    }
    return nullptr;
}

bool isPureTranslation(const SkM44& matrix) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (matrix.rc(row, column) != (row == column ? 1.0f : 0.0f))
                return false;
        }
    }
    return matrix.rc(3, 3) == 1.0f;
}

void shiftCurve(TransformNode& node, const char* component, double delta) {
    const Attribute* attribute = node.getNodeAttribute(component);
    if (auto* curve = attribute ? dynamic_cast<AnimationCurveNode*>(attribute->inputNode()) : nullptr)
        curve->offsetKeyframeValues(delta);
}

// The ancestors of the node from its parent up, ending before the composition (or at the top).
std::vector<NodeBase*> ancestorsBelow(const NodeBase* node, const NodeBase* comp) {
    std::vector<NodeBase*> ancestors;
    for (NodeBase* ancestor = node->hierarchy()->getParent(); ancestor && ancestor->getId() != comp->getId();
         ancestor = ancestor->hierarchy()->getParent())
        ancestors.push_back(ancestor);
    return ancestors;
}

// The ancestor of a at which the walk up from a stops: below the deepest ancestor a shares with b
// inside the composition; none when a lies directly in the composition.
const NodeBase* stopNode(const NodeBase* a, const NodeBase* b, const CompNode* comp) {
    const NodeBase* parent = a->hierarchy()->getParent();
    if (parent == comp)
        return nullptr;
    const std::vector<NodeBase*> fromA = ancestorsBelow(a, comp);
    const std::vector<NodeBase*> fromB = ancestorsBelow(b, comp);
    // Nearest first, so the first shared ancestor is the deepest.
    const auto shared = std::find_if(fromA.begin(), fromA.end(), [&fromB](const NodeBase* ancestor) {
        return std::find(fromB.begin(), fromB.end(), ancestor) != fromB.end();
    });
    const NodeBase* deepest = shared != fromA.end() ? *shared : comp;
    if (parent == deepest)
        return deepest;
    const NodeBase* node = a;
    while (node->hierarchy()->getParent() && node->hierarchy()->getParent() != deepest)
        node = node->hierarchy()->getParent();
    return node;
}

template <typename Matrix> Matrix commonTransform(NodeBase* a, NodeBase* b, InputManager& manager) {
    constexpr bool threeD = std::is_same_v<Matrix, SkM44>;
    auto* transform = dynamic_cast<TransformNode*>(a);
    if (!transform)
        return Matrix();
    const CompNode* comp = orrery::findParentComp(a, false);
    if (!comp || !dynamic_cast<TransformNode*>(b) ||
        comp->hierarchy()->getParent() == b->hierarchy()->getParent()) {
        if constexpr (threeD)
            return transform->globalTransform3d(manager);
        else
            return transform->globalTransform(manager);
    }
    const NodeBase* stop = stopNode(a, b, comp);
    const auto local = [&manager](const TransformNode* node) {
        return manager.value<Matrix>(threeD ? node->transformAttr3d() : node->transformAttr());
    };
    Matrix placed = local(transform);
    for (const TransformNode* parent = transform->transformableParent(); parent;
         parent = parent->transformableParent()) {
        const auto layout = manager.value<SkMatrix>(parent->layoutTransformAttr());
        if constexpr (threeD)
            placed = local(parent) * placed * inverseOrIdentity(SkM44(layout));
        else
            placed = SkMatrix::Concat(SkMatrix::Concat(local(parent), placed), inverseOrIdentity(layout));
        if (parent == stop)
            break;
    }
    return placed;
}

} // namespace

void TransformNode::willParentUnder(NodeBase* parent) {
    if (dynamic_cast<PlanarCamera*>(this) || dynamic_cast<PlanarCamera*>(parent))
        return;
    const SkM44 before = frameOf(transformableParent());
    const SkM44 after = frameOf(transformAtOrAbove(parent));
    if (before == after)
        return;
    if (isPureTranslation(before) && isPureTranslation(after)) {
        const double dx = double(before.rc(0, 3)) - after.rc(0, 3);
        const double dy = double(before.rc(1, 3)) - after.rc(1, 3);
        const double dz = -(double(before.rc(2, 3)) - after.rc(2, 3));
        const auto position = getAttr("position").as<num3<double>>();
        setAttr("position", Var(num3<double>{position.x + dx, position.y + dy, position.z + dz}));
        // Keyframed positions keep their animation in the new frame.
        shiftCurve(*this, "position.x", dx);
        shiftCurve(*this, "position.y", dy);
        shiftCurve(*this, "position.z", dz);
        return;
    }
    const num2<double> pivot = getPivot();
    const SkM44 placed =
        inverseOrIdentity(after) * globalTransform3d() * SkM44::Translate(float(pivot.x), float(pivot.y), 0);
    const Manipulator3D parts = Manipulator3D::MakeApproximate(placed);
    setAttr("position", Var(parts.position));
    setAttr("rotation", Var(parts.rotation));
    setAttr("scale", Var(num2<double>{parts.scale.x, parts.scale.y}));
    setAttr("skew", Var(num2<double>{parts.skew.x, parts.skew.y}));
}

SkMatrix TransformNode::getCommonTransform(NodeBase* a, NodeBase* b, InputManager& manager) {
    return commonTransform<SkMatrix>(a, b, manager);
}

SkM44 TransformNode::getCommonTransform3d(NodeBase* a, NodeBase* b, InputManager& manager) {
    return commonTransform<SkM44>(a, b, manager);
}

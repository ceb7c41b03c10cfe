#include "core/nodes/TransformNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/DrawableNode.h"
#include "core/nodes/ShapeNode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Ids {
    int position = orrery::attrIdOf("transform", "position");
    int rotation = orrery::attrIdOf("transform", "rotation");
    int scale = orrery::attrIdOf("transform", "scale");
    int skew = orrery::attrIdOf("transform", "skew");
    int pivot = orrery::attrIdOf("transform", "pivot");
    int layoutTransform = orrery::attrIdOf("transform", "layoutTransform");
    int is3d = orrery::attrIdOf("transform", "is3d");
    int isTransformBoundary = orrery::attrIdOf("transform", "isTransformBoundary");
    int frozenTransform = orrery::attrIdOf("transform", "frozenTransform");
    int webExport = orrery::attrIdOf("transform", "webExport");
    int transform = orrery::attrIdOf("transform", "transform");
    int globalTransform = orrery::attrIdOf("transform", "globalTransform");
    int transform3d = orrery::attrIdOf("transform", "transform3d");
    int globalTransform3d = orrery::attrIdOf("transform", "globalTransform3d");
    int scopeTransform = orrery::attrIdOf("transform", "scopeTransform");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// Reconfigures the nearest transform nodes below the node, looking through nodes of other kinds.
void reconfigureTransformDescendants(NodeBase* node) {
    for (NodeBase* child : node->hierarchy()->getChildNodes()) {
        if (auto* transform = dynamic_cast<TransformNode*>(child))
            transform->reconfigure();
        else
            reconfigureTransformDescendants(child);
    }
}

} // namespace

namespace orrery {

SkM44 tiltAndDepth(num3<double> position, num3<double> rotation) {
    const auto radians = [](double degrees) { return static_cast<float>(degrees * 0.017453292519943295); };
    const float rx = radians(rotation.x);
    const float ry = radians(rotation.y);
    SkM44 tiltX;
    tiltX.setRotateUnitSinCos({1, 0, 0}, std::sin(rx), std::cos(rx));
    SkM44 tiltY;
    tiltY.setRotateUnitSinCos({0, 1, 0}, std::sin(ry), std::cos(ry));
    const SkM44 toDepth = SkM44::Translate(float(position.x), float(position.y), float(-position.z));
    const SkM44 toOrigin = SkM44::Translate(float(-position.x), float(-position.y), 0);
    return toDepth * tiltX * tiltY * toOrigin;
}

} // namespace orrery

TransformNode::~TransformNode() = default;

void TransformNode::setup() {
    setNodeOutput("transform", &TransformNode::calcTransform);
    setNodeOutput("globalTransform", &TransformNode::calcGlobalTransform);
    setNodeOutput("transform3d", &TransformNode::calcTransform3d);
    setNodeOutput("globalTransform3d", &TransformNode::calcGlobalTransform3d);
    setNodeOutput("scopeTransform", &TransformNode::calcScopeTransform);
}

void TransformNode::calcTransform(Var& out, InputManager& manager) {
    if (out.type() == typeid(SkMatrix))
        out.set_value(getTransform(manager));
}

void TransformNode::calcGlobalTransform(Var& out, InputManager& manager) {
    if (out.type() == typeid(SkMatrix))
        out.set_value(globalTransform(manager));
}

void TransformNode::calcTransform3d(Var& out, InputManager& manager) {
    if (out.type() == typeid(SkM44))
        out.set_value(getTransform3d(manager));
}

void TransformNode::calcGlobalTransform3d(Var& out, InputManager& manager) {
    if (out.type() == typeid(SkM44))
        out.set_value(globalTransform3d(manager));
}

void TransformNode::calcScopeTransform(Var& out, InputManager& manager) {
    if (out.type() == typeid(SkMatrix))
        out.set_value(scopeTransform(manager));
}

SkMatrix TransformNode::getTransform(InputManager& manager) {
    const Ids& id = ids();
    const auto position = manager.value<num3<double>>(getActiveAttribute(id.position));
    const auto rotation = manager.value<num3<double>>(getActiveAttribute(id.rotation));
    const auto scale = manager.value<num2<double>>(getActiveAttribute(id.scale));
    const auto skew = manager.value<num2<double>>(getActiveAttribute(id.skew));
    const auto pivot = manager.value<num2<double>>(getActiveAttribute(id.pivot));
    const auto layout = manager.value<SkMatrix>(getActiveAttribute(id.layoutTransform));
    Manipulator2D manipulator;
    manipulator.setPosition({position.x, position.y})
        .setRotation(rotation.z)
        .setScale(scale)
        .setSkew(skew)
        .setPivot(pivot);
    return SkMatrix::Concat(layout, manipulator.convert());
}

SkMatrix TransformNode::globalTransform(InputManager& manager) {
    const auto local = manager.value<SkMatrix>(transformAttr());
    const TransformNode* parent = transformableParent();
    return parent ? SkMatrix::Concat(manager.value<SkMatrix>(parent->globalTransformAttr()), local) : local;
}

SkM44 TransformNode::getTransform3d(InputManager& manager) {
    const SkM44 flat(getTransform(manager));
    if (!hierarchy()->getParent() || !is3D())
        return flat;
    const Ids& id = ids();
    const auto position = manager.value<num3<double>>(getActiveAttribute(id.position));
    const auto rotation = manager.value<num3<double>>(getActiveAttribute(id.rotation));
    return orrery::tiltAndDepth(position, rotation) * flat;
}

SkM44 TransformNode::globalTransform3d(InputManager& manager) {
    const auto local = manager.value<SkM44>(transformAttr3d());
    const TransformNode* parent = transformableParent();
    return parent ? manager.value<SkM44>(parent->globalTransformAttr3d()) * local : local;
}

bool TransformNode::is3D() const {
    if (getAttr(ids().is3d).as<bool>())
        return true;
    for (NodeBase* ancestor = hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (const auto* drawable = dynamic_cast<const DrawableNode*>(ancestor))
            return drawable->is3D();
    }
    return false;
}

SkMatrix TransformNode::scopeTransform(InputManager& manager) {
    const TransformNode* scope = scopedTransformableParent();
    if (!scope)
        return SkMatrix::I();
    return SkMatrix::Concat(manager.value<SkMatrix>(scope->scopeTransformAttr()),
                            manager.value<SkMatrix>(scope->transformAttr()));
}

SkMatrix TransformNode::getTransform() const {
    return getAttr(ids().transform).as<SkMatrix>();
}

SkMatrix TransformNode::globalTransform() const {
    return getAttr(ids().globalTransform).as<SkMatrix>();
}

SkMatrix TransformNode::scopeTransform() const {
    return getAttr(ids().scopeTransform).as<SkMatrix>();
}

SkM44 TransformNode::globalTransform3d() const {
    return getAttr(ids().globalTransform3d).as<SkM44>();
}

SkMatrix TransformNode::layoutTransform() const {
    return getAttr(ids().layoutTransform).as<SkMatrix>();
}

SkMatrix TransformNode::getFrozenTransform() const {
    return getAttr(ids().frozenTransform).as<SkMatrix>();
}

num2<double> TransformNode::getPivot() const {
    return getAttr(ids().pivot).as<num2<double>>();
}

short TransformNode::webExportMode() const {
    return getAttr(ids().webExport).as<short>();
}

bool TransformNode::isTransformBoundary() const {
    return getAttr(ids().isTransformBoundary).as<bool>();
}

num3<double> TransformNode::position() const {
    const auto stored = getAttr(ids().position).as<num3<double>>();
    return {stored.x, stored.y, -stored.z};
}

Attribute* TransformNode::transformAttr() const {
    return getActiveAttribute(ids().transform);
}

Attribute* TransformNode::globalTransformAttr() const {
    return getActiveAttribute(ids().globalTransform);
}

Attribute* TransformNode::transformAttr3d() const {
    return getActiveAttribute(ids().transform3d);
}

Attribute* TransformNode::globalTransformAttr3d() const {
    return getActiveAttribute(ids().globalTransform3d);
}

Attribute* TransformNode::scopeTransformAttr() const {
    return getActiveAttribute(ids().scopeTransform);
}

Attribute* TransformNode::layoutTransformAttr() const {
    return getActiveAttribute(ids().layoutTransform);
}

TransformNode* TransformNode::transformableParent() const {
    for (NodeBase* ancestor = hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (auto* transform = dynamic_cast<TransformNode*>(ancestor))
            return transform;
    }
    return nullptr;
}

TransformNode* TransformNode::scopedTransformableParent() const {
    TransformNode* parent = transformableParent();
    return parent && !parent->isTransformBoundary() ? parent : nullptr;
}

SkMatrix TransformNode::parentTransform(const TransformNode* stop) const {
    if (this == stop)
        return SkMatrix::I();
    const TransformNode* parent = transformableParent();
    return parent ? SkMatrix::Concat(parent->parentTransform(stop), getTransform()) : getTransform();
}

Manipulator2D TransformNode::getManipulator() const {
    const Ids& id = ids();
    const auto position = getAttr(id.position).as<num3<double>>();
    Manipulator2D manipulator;
    manipulator.setPosition({position.x, position.y})
        .setRotation(getAttr(id.rotation).as<num3<double>>().z)
        .setScale(getAttr(id.scale).as<num2<double>>())
        .setSkew(getAttr(id.skew).as<num2<double>>())
        .setPivot(getAttr(id.pivot).as<num2<double>>());
    return manipulator;
}

Manipulator3D TransformNode::getManipulator3d() const {
    const Ids& id = ids();
    const auto flat = [](num2<double> value) { return num3<double>{value.x, value.y, 0.0}; };
    Manipulator3D manipulator;
    manipulator.setPosition(getAttr(id.position).as<num3<double>>())
        .setRotation(getAttr(id.rotation).as<num3<double>>())
        .setScale(flat(getAttr(id.scale).as<num2<double>>()))
        .setSkew(flat(getAttr(id.skew).as<num2<double>>()))
        .setPivot(flat(getAttr(id.pivot).as<num2<double>>()))
        .setIs3d(is3D());
    return manipulator;
}

SkMatrix TransformNode::getTransform(const NodeBase* node, InputManager& manager) {
    const auto* transform = dynamic_cast<const TransformNode*>(node);
    return transform ? manager.value<SkMatrix>(transform->transformAttr()) : SkMatrix::I();
}

SkMatrix TransformNode::getGlobalTransform(const NodeBase* node, InputManager& manager) {
    const auto* transform = dynamic_cast<const TransformNode*>(node);
    return transform ? manager.value<SkMatrix>(transform->globalTransformAttr()) : SkMatrix::I();
}

SkM44 TransformNode::getGlobalTransform3d(const NodeBase* node, InputManager& manager) {
    const auto* transform = dynamic_cast<const TransformNode*>(node);
    if (!transform)
        return SkM44();
    if (!transform->is3D())
        return SkM44(getGlobalTransform(node, manager));
    return manager.value<SkM44>(transform->globalTransformAttr3d());
}

bool TransformNode::is3DAttribute(std::string_view path) {
    static const std::array<std::string_view, 3> paths{"position.z", "rotation.x", "rotation.y"};
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

void TransformNode::reconfigure() {
    ElementNode::reconfigure();
    TransformNode* parent = transformableParent();
    if (Attribute* global3d = globalTransformAttr3d()) {
        global3d->port().clearDynamicNotifiers();
        if (parent)
            global3d->port().addDynamicNotifier(parent->globalTransformAttr3d());
    }
    if (Attribute* global = globalTransformAttr()) {
        global->port().clearDynamicNotifiers();
        if (parent)
            global->port().addDynamicNotifier(parent->globalTransformAttr());
    }
    if (dynamic_cast<ShapeNode*>(this)) {
        if (Attribute* masks = getActiveAttribute("masks")) {
            masks->port().clearDynamicNotifiers();
            if (parent)
                masks->port().addDynamicNotifier(parent->globalTransformAttr());
        }
    }
    if (Attribute* scope = scopeTransformAttr()) {
        scope->port().clearDynamicNotifiers();
        if (TransformNode* scoped = scopedTransformableParent()) {
            scope->port().addDynamicNotifier(scoped->scopeTransformAttr());
            scope->port().addDynamicNotifier(scoped->transformAttr());
        }
    }
}

void TransformNode::onMetaAttrChange(Attribute* attribute) {
    if (attribute && attribute->getId() == "isTransformScope")
        reconfigureTransformDescendants(this);
}

#include "core/nodes/ShapeNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNodeIds.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Skia's modes that shapes may use, in the order the list was first written; 30 and 31 are our own.
const std::vector<int>& acceptedBlendModes() {
    static const std::vector<int> modes = [] {
        std::vector<int> list{1, 4, 3, 5, 10, 12};
        for (int mode = 14; mode <= 28; ++mode)
            list.push_back(mode);
        return list;
    }();
    return modes;
}

bool isAcceptedBlendMode(int mode) {
    const std::vector<int>& modes = acceptedBlendModes();
    return mode == 30 || mode == 31 || std::find(modes.begin(), modes.end(), mode) != modes.end();
}

orrery::Clip clipFromAttribute(int value) {
    if (value == 2)
        return orrery::ClipAliased;
    if (value == 1)
        return orrery::ClipInLayer;
    return orrery::ClipAntiAliased;
}

} // namespace

const ShapeNodeIds& shapeIds() {
    static const ShapeNodeIds ids;
    return ids;
}

const CompositionIdsForShapes& compositionIdsForShapes() {
    static const CompositionIdsForShapes ids;
    return ids;
}

ShapeNode::~ShapeNode() = default;

void ShapeNode::setup() {
    acceptedBlendModes();
    DrawableNode::setup();
    const ShapeNodeIds& id = shapeIds();
    if (Attribute* polyMesh = getActiveAttribute(id.polyMesh)) {
        for (int notifier : {id.material, id.stroke, id.blendMode, id.filters})
            polyMesh->port().addNotifier(getActiveAttribute(notifier));
    }
    if (Attribute* blendMode = getActiveAttribute(id.blendMode)) {
        blendMode->setValueConstraint([](Var& value) {
            if (!isAcceptedBlendMode(value.as<short>()))
                value.set_value(short(3));
        });
    }
    setNodeOutput("fullShape", &ShapeNode::calcFullShape);
    setNodeOutput("renderShape", &ShapeNode::calcRenderShape);
    setNodeOutput("maskCache", &ShapeNode::calcClippingMask);
    setNodeOutput("matteCache", &ShapeNode::calcTrackMattes);
}

namespace {

// What the full and the render shape add after the drawable node's work: the shape's clip, blend mode
// and matte.
void finishWholeShape(ShapeNode& shape, Var& out, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    const ShapeNodeIds& id = shapeIds();
    PolyMesh masks;
    manager.pull(shape.getActiveAttribute(id.maskCache), masks);
    if (!masks.geometry()->empty())
        mesh->setClippingMask(*masks.geometry());
    mesh->setClippingMode(clipFromAttribute(manager.value<int>(shape.getActiveAttribute(id.clippingMode))));
    mesh->setBlendMode(static_cast<SkBlendMode>(manager.value<int>(shape.getActiveAttribute(id.blendMode))));
    mesh->setTrackMatteMode(
        static_cast<orrery::MatteMode>(manager.value<int>(shape.getActiveAttribute(id.matteMode))));
    PolyMesh mattes;
    manager.pull(shape.getActiveAttribute(id.matteCache), mattes);
    mesh->setTrackMatte(mattes);
}

} // namespace

void ShapeNode::calcFullShape(Var& out, InputManager& manager) {
    DrawableNode::calcFullShape(out, manager);
    finishWholeShape(*this, out, manager);
}

void ShapeNode::calcRenderShape(Var& out, InputManager& manager) {
    DrawableNode::calcRenderShape(out, manager);
    finishWholeShape(*this, out, manager);
}

void ShapeNode::onIncomingConnection(Attribute* attribute) {
    const std::string& list = attribute->topmost()->getId();
    if (list == "deformers" || list == "filters") {
        attribute->port().addInternalInput("out");
    } else if (list == "masks") {
        attribute->port().addInternalInput("fullShape");
        attribute->port().addInternalInput("globalTransform");
    } else if (list == "trackMattes") {
        attribute->port().addInternalInput("fullShape");
        attribute->port().addInternalInput("opacity");
        attribute->port().addInternalInput("globalTransform");
    }
}

void ShapeNode::reconfigure() {
    DrawableNode::reconfigure();
    const ShapeNodeIds& id = shapeIds();
    Attribute* deformers = getActiveAttribute(id.deformers);
    Attribute* filters = getActiveAttribute(id.filters);
    if (deformers)
        deformers->port().clearDynamicNotifiers();
    if (filters)
        filters->port().clearDynamicNotifiers();
    if (const GroupNode* group = orrery::findParentGroup(this, false)) {
        if (deformers)
            deformers->port().addDynamicNotifier(group->getActiveAttribute(id.deformers));
        if (filters)
            filters->port().addDynamicNotifier(group->getActiveAttribute(id.filters));
    }
    for (int list : {id.masks, id.trackMattes}) {
        if (Attribute* attribute = getActiveAttribute(list)) {
            attribute->port().clearDynamicNotifiers();
            if (attribute->port().hasRelativeInput())
                attribute->port().addDynamicNotifier(getActiveAttribute(id.globalTransform));
        }
    }
    addCompositionNotifiers();
}

void ShapeNode::addCompositionNotifiers() {
    const CompNode* comp = orrery::findParentComp(this, false);
    if (!comp)
        return;
    const CompositionIdsForShapes& compIds = compositionIdsForShapes();
    if (Attribute* fullShape = fullShapeAttr()) {
        for (int id : {compIds.motionBlur, compIds.shutterAngle, compIds.motionBlurSamples})
            fullShape->port().addDynamicNotifier(comp->getActiveAttribute(id));
    }
    if (Attribute* masks = getActiveAttribute(shapeIds().masks))
        masks->port().addDynamicNotifier(comp->getActiveAttribute(compIds.resolution));
}

bool ShapeNode::isFrozen(const InputManager& manager) const {
    if (manager.contextValue<context::CompTimeOverride>(false))
        return false;
    return manager.value<bool>(getActiveAttribute(shapeIds().frozen));
}

namespace {

// The search for a drawn node downstream of, or above, a shape. Every node found used is recorded in the
// graph's cache through the asking shape.
class IsUsedSearch {
public:
    IsUsedSearch(const std::function<bool(const NodeBase*)>& known,
                 const std::function<void(const NodeBase*)>& mark)
        : known_(known), mark_(mark) {}

    bool search(NodeBase* node) {
        visited_.insert(node);
        if (known_(node))
            return true;
        if (const auto* drawable = dynamic_cast<const DrawableNode*>(node);
            drawable && !drawable->isHiddenOrInvisible()) {
            mark_(node);
            return true;
        }
        for (Attribute* source : node->getOutConnectedAttributes()) {
            for (Attribute* target : source->port().getOutputs()) {
                NodeBase* downstream = target->getNode();
                if (!downstream || visited_.contains(downstream))
                    continue;
                if (known_(downstream) || search(downstream) || usedAncestor(downstream)) {
                    mark_(downstream);
                    return true;
                }
            }
        }
        return false;
    }

    // Drawable ancestors up to the enclosing composition, which counts for nothing, nor does anything
    // above it. An ancestor searched already would give the same answer again.
    bool usedAncestor(NodeBase* node) {
        for (NodeBase* ancestor = node->hierarchy()->getParent(); ancestor;
             ancestor = ancestor->hierarchy()->getParent()) {
            if (!dynamic_cast<DrawableNode*>(ancestor))
                continue;
            if (dynamic_cast<CompNode*>(ancestor))
                return false;
            if (known_(ancestor) || (!visited_.contains(ancestor) && search(ancestor))) {
                mark_(ancestor);
                return true;
            }
        }
        return false;
    }

private:
    std::function<bool(const NodeBase*)> known_;
    std::function<void(const NodeBase*)> mark_;
    std::unordered_set<NodeBase*> visited_;
};

} // namespace

bool ShapeNode::isUsed(InputManager& manager) {
    if (isFrozen(manager))
        return false;
    if (isNodeInIsUsedCache())
        return isNodeUsed(this);
    IsUsedSearch search(
        [this](const NodeBase* node) { return isNodeInIsUsedCache(node) && isNodeUsed(node); },
        [this](const NodeBase* node) { registerIsUsed(node, true); });
    const bool used = search.search(this) || search.usedAncestor(this);
    registerIsUsed(this, used);
    return used;
}

NodeBase* ShapeNode::getMaterialNode() const {
    const Attribute* material = getActiveAttribute(shapeIds().material);
    return material ? material->inputNode() : nullptr;
}

NodeBase* ShapeNode::getStrokeNode() const {
    const Attribute* stroke = getActiveAttribute(shapeIds().stroke);
    return stroke ? stroke->inputNode() : nullptr;
}

int ShapeNode::getBlendMode() const {
    return getAttr(shapeIds().blendMode).as<int>();
}

orrery::Clip ShapeNode::clippingMode() const {
    return clipFromAttribute(getAttr(shapeIds().clippingMode).as<int>());
}

orrery::Clip ShapeNode::clipMode() const {
    return clippingMode();
}

bool ShapeNode::isExcludedFromLayout() const {
    return getAttr(shapeIds().excludeFromLayout).as<bool>();
}

bool ShapeNode::isGuide() const {
    return getAttr(shapeIds().guideLayer).as<int>() != 0;
}

bool ShapeNode::hasClippingMask() const {
    const PolyMesh* masks = orrery::heldValue<PolyMesh>(getAttr(shapeIds().maskCache));
    return masks && !masks->geometry()->empty();
}

orrery::Path ShapeNode::clipPath() const {
    const PolyMesh* masks = orrery::heldValue<PolyMesh>(getAttr(shapeIds().maskCache));
    return masks ? *masks->geometry() : orrery::Path();
}

SkBlendMode ShapeNode::hierarchyBlendMode() const {
    for (NodeBase* ancestor = hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        const auto* shape = dynamic_cast<const ShapeNode*>(ancestor);
        if (shape && shape->getBlendMode() != 3)
            return static_cast<SkBlendMode>(shape->getBlendMode());
    }
    return static_cast<SkBlendMode>(getBlendMode());
}

SkBlendMode ShapeNode::hierarchyBlendMode(InputManager& manager) const {
    for (NodeBase* ancestor = hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (!dynamic_cast<const DrawableNode*>(ancestor))
            continue;
        if (dynamic_cast<const CompNode*>(ancestor))
            break;
        const auto* shape = dynamic_cast<const ShapeNode*>(ancestor);
        if (!shape)
            continue;
        int mode = 3;
        manager.pull(shape->getActiveAttribute(shapeIds().blendMode), mode);
        if (mode != 3)
            return static_cast<SkBlendMode>(mode);
    }
    return static_cast<SkBlendMode>(getBlendMode());
}

#include "core/nodes/SchedulingGroup.h"

#include "core/graph/Context.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/DrawableNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/NameOrder.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/nodes/VisibilityZones.h"
#include "core/values/Num.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

struct Ids {
    int needUpdate = orrery::attrIdOf("schedulingGroup", "needUpdate");
    int needReset = orrery::attrIdOf("schedulingGroup", "needReset");
    int shapesOnly = orrery::attrIdOf("schedulingGroup", "shapesOnly");
    int excludeList = orrery::attrIdOf("schedulingGroup", "excludeList");
    int orderingPolicy = orrery::attrIdOf("schedulingGroup", "orderingPolicy");
    int flipOrder = orrery::attrIdOf("schedulingGroup", "flipOrder");
    int startFrame = orrery::attrIdOf("schedulingGroup", "startFrame");
    int endFrame = orrery::attrIdOf("schedulingGroup", "endFrame");
    int scheduleFromEnd = orrery::attrIdOf("schedulingGroup", "scheduleFromEnd");
    int sequencing = orrery::attrIdOf("schedulingGroup", "sequencing");
    int overlap = orrery::attrIdOf("schedulingGroup", "overlap");
    int childOffset = orrery::attrIdOf("schedulingGroup", "childOffset");
    int mode = orrery::attrIdOf("element", "schedulingGroupMode");
    int range = orrery::attrIdOf("visibilityCurve", "range");
};

const Ids& ids() {
    static const Ids instance;
    return instance;
}

// Drawable nodes answer for their own curve; other element nodes are asked through their "on".
VisibilityCurve* visCurveOf(NodeBase* node) {
    if (auto* drawable = dynamic_cast<DrawableNode*>(node))
        return drawable->getVisCurve();
    return orrery::getVisAnimationNode(node);
}

VisibilityCurve* drawableVisCurve(NodeBase* node) {
    auto* drawable = dynamic_cast<DrawableNode*>(node);
    return drawable ? drawable->getVisCurve() : nullptr;
}

num2<int> rangeOf(VisibilityCurve* curve) {
    return curve->getAttr(ids().range).as<num2<int>>();
}

int visibleLength(VisibilityCurve* curve) {
    const num2<int> range = rangeOf(curve);
    return range.y - range.x;
}

// Rewriting an unchanged offset would dirty every keyframe below and make the group schedule again on
// every flush.
void setRoundedOffset(NodeBase* node, double offset) {
    const double rounded = std::round(offset);
    if (rounded != node->getRelativeHierarchyOffset())
        node->setHierarchyOffset(rounded);
}

template <typename Visit> void visitDescendants(NodeBase* root, const Visit& visit) {
    std::vector<NodeBase*> pending(root->hierarchy()->getChildNodes().rbegin(),
                                   root->hierarchy()->getChildNodes().rend());
    while (!pending.empty()) {
        NodeBase* node = pending.back();
        pending.pop_back();
        visit(node);
        const auto& children = node->hierarchy()->getChildNodes();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

} // namespace

SchedulingGroup::~SchedulingGroup() = default;

void SchedulingGroup::setup() {
    setNodeOutput("needUpdate", &SchedulingGroup::calcUpdate);
    if (Attribute* update = getActiveAttribute(ids().needUpdate))
        update->setAutoPull();
    setNodeOutput("needReset", &SchedulingGroup::calcReset);
    if (Attribute* reset = getActiveAttribute(ids().needReset))
        reset->setAutoPull();
    // Each child's offset is computed under its own index.
    if (Attribute* offset = getActiveAttribute(ids().childOffset))
        offset->context().setPullOnly();
}

std::vector<NodeBase*> SchedulingGroup::filteredChildren(bool shapesOnly) {
    const auto& children = hierarchy()->getChildNodes();
    std::deque<NodeBase*> work(children.begin(), children.end());
    std::vector<NodeBase*> result;
    while (!work.empty()) {
        NodeBase* node = work.front();
        work.pop_front();
        if (!dynamic_cast<ElementNode*>(node))
            continue;
        const Attribute* mode = node->getActiveAttribute(ids().mode);
        const int value = mode ? const_cast<Attribute*>(mode)->getValue().as<int>() : 0;
        if (value == 0) {
            result.push_back(node);
        } else if (value != 1) {
            const auto& inPlace = node->hierarchy()->getChildNodes();
            work.insert(work.begin(), inPlace.begin(), inPlace.end());
        }
    }
    if (shapesOnly) {
        std::erase_if(result, [](NodeBase* node) { return !dynamic_cast<ShapeNode*>(node); });
        return result;
    }
    if (const Attribute* excludes = getActiveAttribute(ids().excludeList)) {
        for (const Attribute* element : excludes->getChildren()) {
            const NodeBase* excluded = element->inputNode();
            const auto found = std::find(result.begin(), result.end(), excluded);
            if (excluded && found != result.end())
                result.erase(found);
        }
    }
    return result;
}

void SchedulingGroup::sortChildren(InputManager& manager, std::vector<NodeBase*>& children) {
    if (manager.value<int>(getActiveAttribute(ids().orderingPolicy)) == 1)
        orrery::sortByNiceName(children);
    if (manager.value<bool>(getActiveAttribute(ids().flipOrder)))
        std::reverse(children.begin(), children.end());
}

void SchedulingGroup::adjustOffsetToChild(double& offset, NodeBase* child) {
    if (VisibilityCurve* curve = drawableVisCurve(child))
        offset = offset + child->hierarchyOffset() - rangeOf(curve).x;
}

void SchedulingGroup::calcUpdate(Var& out, InputManager& manager) {
    if (!orrery::heldValue<bool>(out) || !isEnabled())
        return;
    std::vector<NodeBase*> list = filteredChildren(manager.value<bool>(getActiveAttribute(ids().shapesOnly)));
    sortChildren(manager, list);
    const int start = manager.value<int>(getActiveAttribute(ids().startFrame));
    const int end = manager.value<int>(getActiveAttribute(ids().endFrame));
    const bool fromEnd = manager.value<bool>(getActiveAttribute(ids().scheduleFromEnd));
    const bool sequencing = manager.value<bool>(getActiveAttribute(ids().sequencing));
    VisibilityCurve* firstCurve = list.empty() ? nullptr : drawableVisCurve(list.front());
    const int firstLength = firstCurve ? visibleLength(firstCurve) : 0;
    const context::Scope<context::Count> counted(manager, static_cast<int>(list.size()));
    double sum = 0.0;
    for (size_t i = 0; i < list.size(); ++i) {
        NodeBase* child = list[i];
        const context::Scope<context::Index> indexed(manager, static_cast<int>(i));
        const double overlap = manager.value<double>(getActiveAttribute(ids().overlap));
        double offset = 0.0;
        if (sequencing) {
            if (!fromEnd)
                offset = start + sum;
            if (VisibilityCurve* curve = visCurveOf(child))
                sum += visibleLength(curve) - overlap;
            if (fromEnd)
                offset = end + 1 - sum - overlap;
        } else {
            const double childOffset = manager.value<double>(getActiveAttribute(ids().childOffset));
            offset = fromEnd ? end + 1 - firstLength - childOffset : start + childOffset;
        }
        adjustOffsetToChild(offset, child);
        setRoundedOffset(child, offset);
    }
}

void SchedulingGroup::calcReset(Var& out, InputManager&) {
    if (!orrery::heldValue<bool>(out))
        return;
    visitDescendants(this, [this](NodeBase* node) {
        if (!dynamic_cast<ElementNode*>(node))
            return;
        double offset = 0.0;
        adjustOffsetToChild(offset, node);
        setRoundedOffset(node, offset);
    });
}

void SchedulingGroup::reconfigure() {
    ElementNode::reconfigure();
    Attribute* update = getActiveAttribute(ids().needUpdate);
    Attribute* reset = getActiveAttribute(ids().needReset);
    if (!update || !reset)
        return;
    update->port().clearDynamicNotifiers();
    reset->port().clearDynamicNotifiers();
    for (NodeBase* child : filteredChildren(false)) {
        if (Attribute* on = child->getActiveAttribute("on"))
            update->port().addDynamicNotifier(on);
    }
    visitDescendants(this, [&](NodeBase* node) {
        if (!dynamic_cast<ElementNode*>(node))
            return;
        if (Attribute* mode = node->getActiveAttribute(ids().mode)) {
            reset->port().addDynamicNotifier(mode);
            update->port().addDynamicNotifier(mode);
        }
    });
}

void SchedulingGroup::markUpdateDirty() {
    if (Attribute* update = getActiveAttribute(ids().needUpdate))
        update->markDirty(false);
}

void SchedulingGroup::didAddChild(NodeBase*) {
    markUpdateDirty();
}

void SchedulingGroup::didRemoveChild(NodeBase*) {
    markUpdateDirty();
}

void SchedulingGroup::didReorderChild(NodeBase*) {
    markUpdateDirty();
}

bool SchedulingGroup::controls(NodeBase* node) {
    if (!node || !isEnabled() || node->hierarchy()->getParent() != this)
        return false;
    if (getAttr(ids().shapesOnly).as<bool>() && !dynamic_cast<ShapeNode*>(node))
        return false;
    if (Attribute* id = node->getIdAttribute()) {
        for (Attribute* target : id->port().getOutputs()) {
            const Attribute* parent = target->getParent();
            if (target->getNode() == this && parent && parent->getId() == "excludeList")
                return false;
        }
    }
    return true;
}

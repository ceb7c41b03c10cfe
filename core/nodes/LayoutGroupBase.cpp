#include "core/nodes/LayoutGroupBase.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/LayoutIds.h"
#include "core/nodes/NameOrder.h"
#include "core/nodes/SchedulingGroup.h"
#include "core/text/LabelColors.h"
#include "core/util/SeededShuffle.h"
#include "core/values/NumberConversion.h"
#include "include/effects/SkDashPathEffect.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

const LayoutIds& layoutIds() {
    static const LayoutIds instance;
    return instance;
}

int textVerticalAlignmentId() {
    static const int id = orrery::attrIdOf("textShape", "verticalAlignment");
    return id;
}

namespace orrery {

int layoutSize(double value) {
    if (value >= double(INT_MAX))
        return INT_MAX;
    return std::max(0, truncateToInt(value));
}

Rect widenEmpty(Rect rect) {
    if (rect.size.x == 0.0) {
        rect.size.x = 0.0002;
        rect.position.x -= 0.0001;
    }
    if (rect.size.y == 0.0) {
        rect.size.y = 0.0002;
        rect.position.y -= 0.0001;
    }
    return rect;
}

} // namespace orrery

namespace {

// The child attributes whose changes move a layout, in the order they are registered.
constexpr const char* kLayoutNotifiers[] = {"outLayoutSize",
                                            "verticalLayoutAlignment",
                                            "horizontalLayoutAlignment",
                                            "fullShape",
                                            "hidden",
                                            "verticalAlignment",
                                            "spacing",
                                            "margins",
                                            "minimumColumnWidth"};

void setIdentity(ShapeNode* child) {
    child->setAttr("layoutTransform", Var(SkMatrix::I()));
}

} // namespace

LayoutGroupBase::~LayoutGroupBase() = default;

int LayoutGroupBase::polyMeshId() {
    return layoutIds().polyMesh;
}

void LayoutGroupBase::setup() {
    GroupNode::setup();
    setNodeOutput("polyMesh", &LayoutGroupBase::calcTrigger);
    setNodeOutput("needReset", &LayoutGroupBase::calcReset);
    if (Attribute* reset = getActiveAttribute(layoutIds().needReset))
        reset->setAutoPull();
    // A nested layout computes anew for every offer its parent makes.
    if (Attribute* size = getActiveAttribute(layoutIds().outLayoutSize)) {
        size->context().addContextRequests({context::contextId<context::SizeConstraints>()});
        size->updateContextRequirements();
    }
}

void LayoutGroupBase::reconfigure() {
    GroupNode::reconfigure();
    Attribute* reset = getActiveAttribute(layoutIds().needReset);
    Attribute* size = getActiveAttribute(layoutIds().outLayoutSize);
    if (!reset || !size)
        return;
    reset->port().clearDynamicNotifiers();
    size->port().clearDynamicNotifiers();
    for (NodeBase* child : hierarchy()->getChildNodes()) {
        for (const char* name : kLayoutNotifiers) {
            if (Attribute* notifier = child->getActiveAttribute(name))
                size->port().addDynamicNotifier(notifier);
        }
        if (Attribute* excluded = child->getActiveAttribute("excludeFromLayout")) {
            reset->port().addDynamicNotifier(excluded);
            size->port().addDynamicNotifier(excluded);
        }
    }
}

void LayoutGroupBase::markLayoutDirty() {
    if (Attribute* size = getActiveAttribute(layoutIds().outLayoutSize))
        size->markDirty(false);
}

void LayoutGroupBase::didAddChild(NodeBase*) {
    markLayoutDirty();
}

void LayoutGroupBase::didRemoveChild(NodeBase* child) {
    markLayoutDirty();
    // A child taken out of the layout returns to its own place.
    if (auto* shape = dynamic_cast<ShapeNode*>(child))
        setIdentity(shape);
}

void LayoutGroupBase::didReorderChild(NodeBase*) {
    markLayoutDirty();
}

std::vector<ShapeNode*> LayoutGroupBase::getLayoutChildren() const {
    std::vector<ShapeNode*> children;
    const auto take = [&children](NodeBase* node) {
        if (auto* shape = dynamic_cast<ShapeNode*>(node))
            children.push_back(shape);
    };
    for (NodeBase* child : hierarchy()->getChildNodes()) {
        if (dynamic_cast<SchedulingGroup*>(child)) {
            for (NodeBase* scheduled : child->hierarchy()->getChildNodes())
                take(scheduled);
        } else {
            take(child);
        }
    }
    return children;
}

void LayoutGroupBase::sortChildren(InputManager& manager, std::vector<ShapeNode*>& children) {
    const int policy = manager.value<int>(getActiveAttribute(layoutIds().orderingPolicy));
    if (policy == 1) {
        orrery::sortByNiceName(children);
    } else if (policy == 2) {
        const int seed = manager.value<int>(getActiveAttribute(layoutIds().shuffleSeed));
        orrery::seededShuffle(children, static_cast<std::int64_t>(seed));
    }
    if (manager.value<bool>(getActiveAttribute(layoutIds().flipOrder)))
        std::reverse(children.begin(), children.end());
}

LayoutGroupBase* LayoutGroupBase::findLayoutGroup(const NodeBase* node, bool includeSelf) {
    if (!node)
        return nullptr;
    NodeBase* candidate = includeSelf ? const_cast<NodeBase*>(node) : node->hierarchy()->getParent();
    for (; candidate; candidate = candidate->hierarchy()->getParent()) {
        if (auto* layout = dynamic_cast<LayoutGroupBase*>(candidate))
            return layout;
    }
    return nullptr;
}

void LayoutGroupBase::resetLayoutTransforms() {
    for (ShapeNode* child : getLayoutChildren()) {
        const Attribute* transform = child->getNodeAttribute(layoutIds().layoutTransform);
        if (transform && transform->internalValue().as<SkMatrix>() != SkMatrix::I())
            setIdentity(child);
    }
}

const context::LayoutOffer* LayoutGroupBase::sizeConstraints(const InputManager& manager) {
    const auto* record = static_cast<const context::SizeConstraints*>(
        manager._getContext(context::contextId<context::SizeConstraints>(), 0));
    return record ? &record->value : nullptr;
}

orrery::LayoutDrawData* LayoutGroupBase::beginLayout(Var& out, InputManager& manager, Bounds& bounds) {
    auto* result = orrery::heldValue<orrery::LayoutDrawData>(out);
    if (!result || !isUsed(manager)) {
        resetLayoutTransforms();
        return nullptr;
    }
    const context::LayoutOffer* offer = sizeConstraints(manager);
    // A nested layout computes only while its parent measures it.
    if (!offer && findLayoutGroup(this, false))
        return nullptr;
    const auto maximum = manager.value<num2<int>>(getActiveAttribute(layoutIds().maximumSize));
    const auto minimum = manager.value<num2<int>>(getActiveAttribute(layoutIds().minimumSize));
    bounds = {maximum.x, maximum.y, minimum.x, minimum.y};
    if (offer) {
        bounds.maxWidth = std::min(bounds.maxWidth, orrery::layoutSize(offer->width));
        bounds.maxHeight = std::min(bounds.maxHeight, orrery::layoutSize(offer->height));
        bounds.minWidth = std::min(bounds.minWidth, bounds.maxWidth);
        bounds.minHeight = std::min(bounds.minHeight, bounds.maxHeight);
    }
    bounds.maxWidth = std::max(bounds.maxWidth, bounds.minWidth);
    bounds.maxHeight = std::max(bounds.maxHeight, bounds.minHeight);
    return result;
}

orrery::Rect LayoutGroupBase::measureShape(ShapeNode* child, InputManager& manager, bool widen) {
    const orrery::Rect box = pullChild<PolyMesh>(child, layoutIds().fullShape, manager).fullBoundingBox();
    return widen ? orrery::widenEmpty(box) : box;
}

num2<int> LayoutGroupBase::measureNested(ShapeNode* child, InputManager& manager,
                                         context::LayoutOffer offer) {
    return pullNested<orrery::LayoutDrawData>(child, manager, std::move(offer), layoutIds().outLayoutSize)
        .layoutSize;
}

orrery::Rect LayoutGroupBase::centredOn(num2<int> size) {
    orrery::Rect rect;
    rect.position = {-size.x / 2.0, -size.y / 2.0};
    rect.size = {double(size.x), double(size.y)};
    return rect;
}

void LayoutGroupBase::setLayoutTranslation(ShapeNode* child, double x, double y) {
    const SkMatrix translation = SkMatrix::Translate(static_cast<float>(x), static_cast<float>(y));
    // Rewriting an unchanged placement would redraw every child after any change to one of them.
    const Attribute* current = child->getNodeAttribute(layoutIds().layoutTransform);
    if (current && current->internalValue().type() == typeid(SkMatrix) &&
        current->internalValue().as<SkMatrix>() == translation)
        return;
    child->setAttr("layoutTransform", Var(translation));
}

void LayoutGroupBase::calcTrigger(Var&, InputManager& manager) {
    orrery::LayoutDrawData discarded;
    manager.pull(getActiveAttribute(layoutIds().outLayoutSize), discarded);
}

void LayoutGroupBase::calcReset(Var&, InputManager&) {
    const bool enabled = isEnabled();
    for (ShapeNode* child : getLayoutChildren()) {
        if (!enabled || child->isExcludedFromLayout())
            setIdentity(child);
    }
}

orrery::Path LayoutGroupBase::extentsPath() const {
    const auto maximum = getAttr(layoutIds().maximumSize).as<num2<int>>();
    const auto minimum = getAttr(layoutIds().minimumSize).as<num2<int>>();
    orrery::Path path;
    const auto addCentred = [&path](num2<int> size) {
        orrery::Rect rect;
        rect.position = {-size.x / 2.0, -size.y / 2.0};
        rect.size = {double(size.x), double(size.y)};
        rect = orrery::widenEmpty(rect);
        path.addScreenRect(rect.position, rect.size);
    };
    addCentred({std::max(maximum.x, minimum.x), std::max(maximum.y, minimum.y)});
    if (minimum.x > 0 || minimum.y > 0)
        addCentred(minimum);
    return path;
}

PolyMesh LayoutGroupBase::overlayMesh(const SkMatrix& view) {
    if (!getAttr(layoutIds().drawExtents).as<bool>())
        return {};
    PolyMesh mesh(extentsPath());
    mesh.setTransform(SkMatrix::Concat(view, globalRenderTransform()));
    const auto& colors = orrery::LabelColors::Default()->colors;
    const auto found = colors.find(getAttr(layoutIds().color).as<std::string>());
    Stroke stroke;
    stroke.fill = VectorFill(found == colors.end() ? Color(0xff000000u) : found->second);
    // Two screen units whatever the zoom.
    const double width = 2.0 / globalTransform().getMaxScale() / view.getMaxScale();
    stroke.width = width;
    stroke.miterLimit = 10.0;
    const SkScalar intervals[] = {static_cast<SkScalar>(width), static_cast<SkScalar>(width)};
    stroke.dash = SkDashPathEffect::Make(intervals, 2, 0);
    mesh.stroke = std::move(stroke);
    mesh.fill = VectorFill(Color(0u));
    return mesh;
}

bool LayoutGroupBase::hasOutline() const {
    return true;
}

orrery::Path LayoutGroupBase::outline() const {
    if (!getAttr(layoutIds().drawExtents).as<bool>())
        return {};
    orrery::Path path = extentsPath();
    const orrery::Rect bounds = path.controlPointRect();
    path.addScreenRect(bounds.position, bounds.size);
    return path;
}

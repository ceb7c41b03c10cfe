#include "core/nodes/DrawableNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/render/painting/ShapeRendering.h"

#include <optional>

namespace {

struct Ids {
    int polyMesh = orrery::attrIdOf("drawable", "polyMesh");
    int opacity = orrery::attrIdOf("drawable", "opacity");
    int hidden = orrery::attrIdOf("drawable", "hidden");
    int on = orrery::attrIdOf("drawable", "on");
    int wireframe = orrery::attrIdOf("drawable", "wireframe");
    int drawOnTopOfParent = orrery::attrIdOf("drawable", "drawOnTopOfParent");
    int fullShape = orrery::attrIdOf("drawable", "fullShape");
    int renderShape = orrery::attrIdOf("drawable", "renderShape");
    int outOn = orrery::attrIdOf("drawable", "outOn");
    int renderStatus = orrery::attrIdOf("drawable", "renderStatus");
    int transform = orrery::attrIdOf("drawable", "transform");
    int rotation = orrery::attrIdOf("drawable", "rotation");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

// Looked up on the shape type, as the guide mode belongs to shapes; only full shapes with children ask.
int guideLayerId() {
    static const int id = orrery::attrIdOf("shape", "guideLayer");
    return id;
}

void collectDrawableChildren(const NodeBase* node, std::vector<DrawableNode*>& children) {
    for (NodeBase* child : node->hierarchy()->getChildNodes()) {
        if (auto* drawable = dynamic_cast<DrawableNode*>(child))
            children.push_back(drawable);
        else
            collectDrawableChildren(child, children);
    }
}

void visitDrawableChildrenLastFirst(const NodeBase* node, const std::function<void(IRenderItem*)>& visitor) {
    const std::vector<NodeBase*>& children = node->hierarchy()->getChildNodes();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto* drawable = dynamic_cast<DrawableNode*>(*child))
            visitor(drawable);
        else
            visitDrawableChildrenLastFirst(*child, visitor);
    }
}

void updateChildRenderTrees(const NodeBase* node) {
    for (NodeBase* child : node->hierarchy()->getChildNodes()) {
        if (auto* drawable = dynamic_cast<DrawableNode*>(child))
            drawable->updateRenderTree();
        else
            updateChildRenderTrees(child);
    }
}

bool isSoloNode(const ShapeRendering::PaintInfo& info, const NodeBase* node) {
    return info.isolatedNodes && info.isolatedNodes->contains(node);
}

} // namespace

namespace orrery {

std::vector<DrawableNode*> drawableChildren(const NodeBase* node) {
    std::vector<DrawableNode*> children;
    collectDrawableChildren(node, children);
    return children;
}

DrawableNode* drawableParent(const NodeBase* node) {
    for (NodeBase* ancestor = node->hierarchy()->getParent(); ancestor;
         ancestor = ancestor->hierarchy()->getParent()) {
        if (auto* drawable = dynamic_cast<DrawableNode*>(ancestor))
            return drawable;
    }
    return nullptr;
}

} // namespace orrery

DrawableNode::DrawableNode() : renderMesh_(std::make_shared<PolyMesh>()) {}

DrawableNode::~DrawableNode() {
    renderMesh_.reset();
}

void DrawableNode::setup() {
    TransformNode::setup();
    setNodeOutput("fullShape", &DrawableNode::calcFullShape);
    setNodeOutput("renderShape", &DrawableNode::calcRenderShape);
    setNodeOutput("outOn", &DrawableNode::calcOn);
    // Exists for its dirty flag, which tells updateRenderTree that the mesh changed.
    setOutput("renderStatus", [](Var&, InputManager&) {});
}

void DrawableNode::calcFullShape(Var& out, InputManager& manager) {
    PolyMesh* result = orrery::heldValue<PolyMesh>(out);
    if (!result)
        return;
    const Ids& id = ids();
    PolyMesh own;
    if (!(manager.contextValue<context::Skip3dChildren>(false) && is3D()))
        manager.pull(getActiveAttribute(id.polyMesh), own);
    const std::vector<DrawableNode*> children = orrery::drawableChildren(this);
    std::vector<PolyMesh> meshes(children.size());
    const bool timeOverridden = manager.contextValue<context::CompTimeOverride>(false);
    const bool withPosition = manager._getContext(context::contextId<context::Position>(), 0) != nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        DrawableNode* child = children[i];
        PolyMesh& mesh = meshes[i];
        SkMatrix transform = SkMatrix::I();
        manager.pull(child->transformAttr(), transform);
        const SkMatrix placed =
            SkMatrix::Concat(manager.contextValue<context::ShapeTransform>(SkMatrix::I()), transform);
        const context::Scope<context::ShapeTransform> shapeTransform(manager, placed);
        std::optional<context::Scope<context::Position>> position;
        if (withPosition) {
            const SkPoint origin = placed.mapXY(0, 0);
            position.emplace(manager, num2<double>{origin.x(), origin.y()});
        }
        bool hidden = manager.value<bool>(child->getActiveAttribute(id.hidden));
        const bool on = !timeOverridden || manager.value<bool>(child->getActiveAttribute(id.outOn));
        if (!hidden)
            manager.pull(child->fullShapeAttr(), mesh);
        Attribute* guide = child->getActiveAttribute(guideLayerId());
        if (guide && guide->getId() == "guideLayer") {
            const int mode = manager.value<int>(guide);
            if (mode == 2)
                hidden = true;
            if (mode != 0)
                mesh.isGuide = true;
        }
        const double opacity = manager.value<double>(child->getActiveAttribute(id.opacity));
        mesh.drawOnTopOfParent = child->drawOnTopOfParent();
        mesh.setTransform(SkMatrix::Concat(transform, mesh.transform()));
        mesh.setVisible(!hidden && on);
        mesh.setOpacity(opacity * 0.01);
        mesh.inheritsStyle = false;
    }
    for (auto mesh = meshes.rbegin(); mesh != meshes.rend(); ++mesh)
        own.addSubmesh(std::move(*mesh));
    *result = std::move(own);
}

void DrawableNode::calcRenderShape(Var& out, InputManager& manager) {
    PolyMesh* result = orrery::heldValue<PolyMesh>(out);
    if (!result)
        return;
    const Ids& id = ids();
    PolyMesh own;
    manager.pull(getActiveAttribute(id.polyMesh), own);
    double opacity = 100.0;
    manager.pull(getActiveAttribute(id.opacity), opacity);
    own.setOpacity(opacity * 0.01);
    own.inheritsStyle = false;
    *result = std::move(own);
}

void DrawableNode::calcOn(Var& out, InputManager& manager) {
    if (out.type() == typeid(bool))
        out.set_value(manager.value<bool>(getActiveAttribute(ids().on)));
}

Attribute* DrawableNode::fullShapeAttr() const {
    return getActiveAttribute(ids().fullShape);
}

Attribute* DrawableNode::renderShapeAttr() const {
    return getActiveAttribute(ids().renderShape);
}

void DrawableNode::updateRenderTree() {
    const Ids& id = ids();
    Attribute* status = getActiveAttribute(id.renderStatus);
    if (status && status->isDirty()) {
        status->updateValue();
        const Var& mesh = getAttr(id.polyMesh);
        renderMesh_ = mesh.type() == typeid(PolyMesh) ? mesh.as_shared<PolyMesh>() : nullptr;
        if (!renderMesh_)
            renderMesh_ = std::make_shared<PolyMesh>();
        updateOutline();
    }
    updateChildRenderTrees(this);
}

const PolyMesh& DrawableNode::getMesh() const {
    return *renderMesh_;
}

bool DrawableNode::hasChildren() const {
    return !hierarchy()->getChildNodes().empty();
}

DrawableNode* DrawableNode::renderParent() const {
    return orrery::drawableParent(this);
}

void DrawableNode::visitRenderChildren(const std::function<void(IRenderItem*)>& visitor) const {
    visitDrawableChildrenLastFirst(this, visitor);
}

void DrawableNode::get2dRenderChildren(DrawableNode* node, std::unordered_set<DrawableNode*>& children) {
    const std::vector<NodeBase*>& nodes = node->hierarchy()->getChildNodes();
    for (auto child = nodes.rbegin(); child != nodes.rend(); ++child) {
        auto* drawable = dynamic_cast<DrawableNode*>(*child);
        if (!drawable || drawable->is3D())
            continue;
        children.insert(drawable);
        get2dRenderChildren(drawable, children);
    }
}

bool DrawableNode::hidden() const {
    return getAttr(ids().hidden).as<bool>();
}

bool DrawableNode::isVisible() const {
    return !hidden() && getAttr(ids().outOn).as<bool>();
}

bool DrawableNode::isHiddenByAttr() const {
    if (hidden())
        return true;
    const DrawableNode* parent = orrery::drawableParent(this);
    return parent && parent->isHiddenByAttr();
}

bool DrawableNode::isHiddenByAttr(InputManager& manager) const {
    if (manager.value<bool>(getActiveAttribute(ids().hidden)))
        return true;
    const DrawableNode* parent = orrery::drawableParent(this);
    return parent && parent->isHiddenByAttr(manager);
}

bool DrawableNode::isHidden() const {
    return !getAttr(ids().outOn).as<bool>() || isHiddenByAttr();
}

bool DrawableNode::isHiddenOrInvisible() const {
    if (hidden() || !getAttr(ids().outOn).as<bool>())
        return true;
    const DrawableNode* parent = orrery::drawableParent(this);
    return parent && parent->isHiddenOrInvisible();
}

bool DrawableNode::isHiddenOrInvisible(InputManager& manager) const {
    const Ids& id = ids();
    for (const DrawableNode* node = this; node; node = orrery::drawableParent(node)) {
        if (node != this && dynamic_cast<const CompNode*>(node))
            return false;
        if (manager.value<bool>(node->getActiveAttribute(id.hidden)) ||
            !manager.value<bool>(node->getActiveAttribute(id.outOn)))
            return true;
    }
    return false;
}

double DrawableNode::hierarchyOpacity() const {
    double opacity = 1.0;
    for (const DrawableNode* parent = orrery::drawableParent(this); parent;
         parent = orrery::drawableParent(parent))
        opacity *= parent->getAttr(ids().opacity).as<double>() * 0.01;
    return opacity;
}

double DrawableNode::hierarchyOpacity(InputManager& manager) const {
    double opacity = 1.0;
    for (const DrawableNode* parent = orrery::drawableParent(this); parent;
         parent = orrery::drawableParent(parent)) {
        double percent = 100.0;
        manager.pull(parent->getActiveAttribute(ids().opacity), percent);
        opacity *= percent * 0.01;
    }
    return opacity;
}

bool DrawableNode::isHittable() const {
    return !isLocked();
}

bool DrawableNode::drawsIn3D() const {
    return is3D();
}

bool DrawableNode::drawOnTopOfParent() const {
    return getAttr(ids().drawOnTopOfParent).as<bool>();
}

bool DrawableNode::isWireframe() const {
    return getAttr(ids().wireframe).as<bool>();
}

bool DrawableNode::isTextShape() const {
    return false;
}

PolyMesh DrawableNode::overlayMesh(const SkMatrix&) {
    return {};
}

VisibilityCurve* DrawableNode::getVisCurve() const {
    const Attribute* on = getActiveAttribute(ids().on);
    return on ? dynamic_cast<VisibilityCurve*>(on->inputNode()) : nullptr;
}

SkM44 DrawableNode::renderTransform3d() const {
    const SkM44 flat(getTransform());
    if (!hierarchy()->getParent() || !is3D())
        return flat;
    const num3<double> placed = position();
    return orrery::tiltAndDepth({placed.x, placed.y, -placed.z}, getAttr(ids().rotation).as<num3<double>>()) *
           flat;
}

SkMatrix DrawableNode::renderTransform() const {
    return renderTransform3d().asM33();
}

SkM44 DrawableNode::globalRenderTransform3d() const {
    const auto* parent = dynamic_cast<const DrawableNode*>(transformableParent());
    return parent ? parent->globalRenderTransform3d() * renderTransform3d() : renderTransform3d();
}

SkMatrix DrawableNode::globalRenderTransform() const {
    const CompNode* comp = orrery::findParentComp(this, false);
    if (comp && is3D() && comp->hasCamera())
        return (comp->cameraMatrix() * globalRenderTransform3d()).asM33();
    return globalRenderTransform3d().asM33();
}

void DrawableNode::paint(ShapeRendering::PaintInfo info) {
    if (info.isolatedNodes && !info.isolatedNodes->empty() &&
        (isSoloNode(info, this) || dynamic_cast<CompNode*>(this)))
        info.isolationState = 2;
    GraphicsMeshItem::paint(info);
}

void DrawableNode::paintUtility(const SkMatrix& matrix, ShapeRendering::PaintInfo info) {
    if (isHidden())
        return;
    const PolyMesh overlay = overlayMesh(matrix);
    const bool shown = !info.isolatedNodes || info.isolatedNodes->empty() || isSoloNode(info, this);
    if (overlay.visible() && shown)
        ShapeRendering::paintMesh(overlay, info);
}

void DrawableNode::extractPaintInfo(ShapeRendering::PaintInfo& info) {
    ShapeRendering::extractInfo(*renderMesh_, info, false, getAttr(ids().opacity).as<double>() * 0.01,
                                static_cast<SkBlendMode>(renderMesh_->blendMode));
}

void DrawableNode::reconfigure() {
    TransformNode::reconfigure();
    const Ids& id = ids();
    if (Attribute* fullShape = fullShapeAttr()) {
        fullShape->port().clearDynamicNotifiers();
        for (DrawableNode* child : orrery::drawableChildren(this)) {
            for (int notifier : {id.fullShape, id.transform, id.hidden, id.on, id.opacity})
                fullShape->port().addDynamicNotifier(child->getActiveAttribute(notifier));
        }
    }
    if (Attribute* polyMesh = getActiveAttribute("polyMesh")) {
        polyMesh->port().clearDynamicNotifiers();
        for (DrawableNode* parent = orrery::drawableParent(this); parent;
             parent = orrery::drawableParent(parent))
            polyMesh->port().addDynamicNotifier(parent->getActiveAttribute(id.hidden));
    }
}

void DrawableNode::didReorderChild(NodeBase*) {
    markOutdated("fullShape", false);
}

void DrawableNode::willParentUnder(NodeBase* parent) {
    TransformNode::willParentUnder(parent);
    markOutdated("deformers", false);
    for (NodeBase* node = parent; node; node = node->hierarchy()->getParent()) {
        if (auto* drawable = dynamic_cast<DrawableNode*>(node)) {
            drawable->markOutdated("fullShape", false);
            break;
        }
    }
}

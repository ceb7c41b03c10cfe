#include "core/render/items/GraphicsItem.h"

#include <algorithm>

GraphicsItem::GraphicsItem() = default;

GraphicsItem::GraphicsItem(PolyMesh mesh) {
    setMesh(std::move(mesh));
}

GraphicsItem::~GraphicsItem() {
    setParentItem(nullptr);
    while (!children_.empty())
        delete children_.back();
}

const PolyMesh& GraphicsItem::getMesh() const {
    return mesh_;
}

void GraphicsItem::setMesh(PolyMesh mesh) {
    mesh_ = std::move(mesh);
    commitMeshChange();
}

PolyMesh& GraphicsItem::getMutableMesh() {
    return mesh_;
}

void GraphicsItem::commitMeshChange() {
    updateOutline();
}

void GraphicsItem::setVisible(bool visible) {
    mesh_.setVisible(visible);
}

void GraphicsItem::setPosition(num2<double> position) {
    switch (movementType_) {
    case Free:
        transform_.position = position;
        break;
    case HorizontalOnly:
        transform_.position = {position.x, transform_.position.y};
        break;
    case VerticalOnly:
        transform_.position = {transform_.position.x, position.y};
        break;
    default:
        break;
    }
}

void GraphicsItem::setRotation(double degrees) {
    transform_.rotation = degrees;
}

void GraphicsItem::setScale(const num2<double>& scale) {
    transform_.scale = scale;
}

void GraphicsItem::setPivot(const num2<double>& pivot) {
    transform_.pivot = pivot;
}

void GraphicsItem::setMovementType(MovementType type) {
    movementType_ = type;
}

void GraphicsItem::setParentItem(GraphicsItem* parent, bool atFront) {
    if (parent == parent_)
        return;
    for (const GraphicsItem* above = parent; above; above = above->parent_) {
        if (above == this)
            return;
    }
    if (parent_)
        parent_->takeChild(this);
    if (parent)
        parent->addChild(this, atFront);
}

void GraphicsItem::addChild(GraphicsItem* child, bool atFront) {
    if (child->parent_)
        child->parent_->takeChild(child);
    child->parent_ = this;
    if (atFront)
        children_.insert(children_.begin(), child);
    else
        children_.push_back(child);
}

GraphicsItem* GraphicsItem::takeChild(GraphicsItem* child) {
    if (child->parent_ == this) {
        child->parent_ = nullptr;
        children_.erase(std::find(children_.begin(), children_.end(), child));
    }
    return child;
}

void GraphicsItem::clearChildren() {
    for (GraphicsItem* child : children_)
        child->parent_ = nullptr;
    children_.clear();
}

const std::vector<GraphicsItem*>& GraphicsItem::childItems() const {
    return children_;
}

void GraphicsItem::getOffspring(std::vector<GraphicsItem*>& out) const {
    for (GraphicsItem* child : children_) {
        out.push_back(child);
        child->getOffspring(out);
    }
}

SkMatrix GraphicsItem::renderSceneTransform() const {
    return IRenderItem::renderSceneTransform();
}

GraphicsItem* GraphicsItem::renderParent() const {
    return parent_;
}

void GraphicsItem::visitRenderChildren(const std::function<void(IRenderItem*)>& visitor) const {
    for (GraphicsItem* child : children_)
        visitor(child);
}

SkMatrix GraphicsItem::renderTransform() const {
    return transform_.convert();
}

SkM44 GraphicsItem::renderTransform3d() const {
    return SkM44(renderTransform());
}

#include "core/graph/HierarchyNode.h"

#include "core/graph/NodeBase.h"

#include <spdlog/spdlog.h>

#include <algorithm>

HierarchyNode::HierarchyNode(NodeBase* node) : node_(node) {}

HierarchyNode::~HierarchyNode() {
    if (parent_) {
        auto& siblings = parent_->children_;
        const auto found = std::find(siblings.begin(), siblings.end(), node_);
        if (found != siblings.end())
            siblings.erase(found);
    }
    for (NodeBase* child : children_) {
        if (child->hierarchy()->parent_ == this)
            child->hierarchy()->parent_ = nullptr;
    }
}

void HierarchyNode::addChild(NodeBase* child) {
    children_.insert(children_.begin(), child);
    child->hierarchy()->parent_ = this;
}

void HierarchyNode::removeChild(NodeBase* child) {
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end())
        children_.erase(found);
    child->hierarchy()->parent_ = nullptr;
}

bool HierarchyNode::setParentMeta(HierarchyNode* parent) {
    if (parent == parent_)
        return false;
    if (parent && (parent == this || parent->hasParent(node_))) {
        spdlog::debug("Can't parent node under itself: {}", getNodeId());
        return false;
    }
    if (parent_)
        parent_->removeChild(node_);
    if (parent)
        parent->addChild(node_);
    return true;
}

bool HierarchyNode::hasParent(const NodeBase* node) const {
    if (!node || node == node_)
        return false;
    for (NodeBase* ancestor = getParent(); ancestor; ancestor = ancestor->hierarchy()->getParent()) {
        if (ancestor == node)
            return true;
    }
    return false;
}

NodeBase* HierarchyNode::getParent() const {
    return parent_ ? parent_->node_ : nullptr;
}

std::string HierarchyNode::getParentId() const {
    const NodeBase* parent = getParent();
    return parent ? parent->getId() : std::string();
}

std::string HierarchyNode::getNodeId() const {
    return node_ ? node_->getId() : std::string();
}

void HierarchyNode::clear() {
    children_.clear();
}

bool HierarchyNode::reorderChildUnder(NodeBase* child, NodeBase* reference) {
    if (!child || child->hierarchy()->getParent() != node_) {
        spdlog::debug("NodeMeta::reorderChildUnder called with incorrect parameters");
        return false;
    }
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end())
        return true;
    if (!reference) {
        std::rotate(children_.begin(), found, found + 1);
        return true;
    }
    if (reference == child || std::find(children_.begin(), children_.end(), reference) == children_.end())
        return true;
    children_.erase(found);
    const auto after = std::find(children_.begin(), children_.end(), reference) + 1;
    children_.insert(after, child);
    return true;
}

NodeBase* HierarchyNode::first() const {
    if (!parent_ || parent_->children_.empty())
        return nullptr;
    return parent_->children_.front();
}

NodeBase* HierarchyNode::last() const {
    if (!parent_ || parent_->children_.empty())
        return nullptr;
    return parent_->children_.back();
}

NodeBase* HierarchyNode::previous() const {
    if (!parent_)
        return nullptr;
    const auto& siblings = parent_->children_;
    const auto found = std::find(siblings.begin(), siblings.end(), node_);
    if (found == siblings.end() || found == siblings.begin())
        return nullptr;
    return *(found - 1);
}

NodeBase* HierarchyNode::next() const {
    if (!parent_)
        return nullptr;
    const auto& siblings = parent_->children_;
    const auto found = std::find(siblings.begin(), siblings.end(), node_);
    if (found == siblings.end() || found + 1 == siblings.end())
        return nullptr;
    return *(found + 1);
}

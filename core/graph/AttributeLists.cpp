// List and dynamic attributes: inserting, erasing and moving children, and renumbering them.

#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeBasePrivate.h"
#include "core/values/VarHandler.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace {

// List indices come from files and scripts; an index far past the end would create every element
// below it.
constexpr int maxListIndex = 100000;

} // namespace

void Attribute::Impl::renumberChildren(size_t first) {
    std::vector<Attribute*>& children = owner->children_;
    for (size_t i = first; i < children.size(); ++i) {
        Attribute* child = children[i];
        if (definition->hasValue())
            owner->value_.handler()->parentToChild(owner->value_, child->value_, i);
        const AttributeDefinition* childDefinition = definition->getChild(i);
        const std::string name = definition->isList()
                                     ? std::to_string(i)
                                     : (childDefinition ? childDefinition->getId() : std::string());
        child->id_ = owner->id_ + "." + name;
        child->index_ = static_cast<int>(i);
        child->impl_->renumberChildren(0);
    }
}

void Attribute::destroyChild(size_t position) {
    Attribute* child = children_[position];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(position));
    delete child;
}

int Attribute::insertListIndex(int index) {
    if (!impl_->definition->isList()) {
        spdlog::debug("Error: cannot insert index for non-dynamic list attribute.");
        return -1;
    }
    const int count = static_cast<int>(children_.size());
    const int position = index < 0 ? count : index;
    if (position > maxListIndex) {
        spdlog::debug("Error: List index {} is beyond the limit of {} for attribute {}", position,
                      maxListIndex, getPath().toString());
        return -1;
    }
    value_.handler()->insertChild(value_, static_cast<size_t>(position));
    if (position < count) {
        auto* child = new Attribute(this, position);
        children_.insert(children_.begin() + position, child);
        child->resetValue(true);
        impl_->renumberChildren(static_cast<size_t>(position));
    } else {
        for (int i = count; i <= position; ++i) {
            auto* child = new Attribute(this, i);
            children_.push_back(child);
            child->resetValue(true);
        }
    }
    markDirty(false);
    return position;
}

void Attribute::eraseListIndex(int index) {
    if (!impl_->definition->isList()) {
        spdlog::debug("Error: cannot erase index for non-dynamic list attribute.");
        return;
    }
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        spdlog::debug("Error: Trying to erase invalid index {} for attribute {}", index,
                      getPath().toString());
        return;
    }
    value_.handler()->removeChild(value_, static_cast<size_t>(index));
    destroyChild(static_cast<size_t>(index));
    impl_->renumberChildren(static_cast<size_t>(index));
    markDirty(false);
}

void Attribute::eraseFromList() {
    if (parent_)
        parent_->eraseListIndex(index_);
}

void Attribute::reorderListIndex(size_t from, size_t to) {
    if (!impl_->definition->isList() || from == to || from >= children_.size() || to >= children_.size())
        return;
    Attribute* moved = children_[from];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(to), moved);
    impl_->renumberChildren(std::min(from, to));
    markDirty(false);
}

void Attribute::insertDynamicAttribute(size_t index, const std::string& type) {
    if (!impl_->definition->isDynamic() || index > children_.size() || !node_) {
        spdlog::debug("Error: cannot insert dynamic attribute at index {} for attribute {}", index,
                      getPath().toString());
        return;
    }
    NodeBasePrivate& record = *node_->d;
    if (!record.ownDefinition) {
        record.ownDefinition.reset(record.definition->createInherited(record.type));
        record.definition = record.ownDefinition.get();
        for (size_t i = 0; i < record.attributesByIndex.size(); ++i)
            record.attributesByIndex[i]->setDynamicDefinition(record.ownDefinition->getAttribute(i));
    }
    impl_->dynamicDefinition->insertChild(index, new AttributeDefinition(std::to_string(index), type));
    auto* child = new Attribute(this, static_cast<int>(index));
    child->resetValue(true);
    child->setInstanceName(fmt::format("n{}", index));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    impl_->renumberChildren(index + 1);
    node_->didInsertDynamicAttribute(this);
    markDirty(false);
}

void Attribute::eraseDynamicAttribute(Attribute* child) {
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (!child || found == children_.end() || !impl_->dynamicDefinition) {
        spdlog::debug("Error: cannot erase a dynamic attribute that is not a child of {}",
                      getPath().toString());
        return;
    }
    const auto position = static_cast<size_t>(found - children_.begin());
    destroyChild(position);
    impl_->dynamicDefinition->eraseChild(position);
    impl_->renumberChildren(position);
    if (node_)
        node_->didEraseDynamicAttribute(this);
    markDirty(false);
}

void Attribute::setDynamicDefinition(AttributeDefinition* definition) {
    impl_->definition = impl_->dynamicDefinition = definition;
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->setDynamicDefinition(definition->getChild(i));
}

void Attribute::setInstanceName(const std::string& name) {
    impl_->instanceName = name;
    if (node_)
        node_->didRenameDynamicAttribute(this);
}

std::string Attribute::getInstanceName() const {
    return impl_->instanceName;
}

#include "core/graph/AttributeDefinition.h"

#include "core/values/AnyVar.h"
#include "core/values/NodeId.h"
#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool endsWithVector(const std::string& type) {
    return std::string_view(type).ends_with("Vector");
}

} // namespace

AttributeDefinition::AttributeDefinition(const std::string& id, const std::string& type)
    : id_(id), type_(type), isCompound_(type == "compound"), isList_(type == "list"),
      isDynamic_(type == "dynamic") {
    if (!hasValue())
        return;
    if (const VarHandler* handler = gVarRegistry().getHandler(type))
        defaultValue.value = handler->makeDefault();
    if (endsWithVector(type))
        return;
    const VarHandler* handler = defaultValue.value.handler();
    for (size_t i = 0; i < handler->childCount(defaultValue.value); ++i)
        addChild(new AttributeDefinition(handler->nameOfChild(i), handler->childType(i)));
    updateChildrenDefaultValue();
}

AttributeDefinition::~AttributeDefinition() = default;

void AttributeDefinition::indexChild(AttributeDefinition* child) {
    children_.index[child->id_] = child;
    child->setNodeDefinition(nodeDefinition_);
    child->parent_ = this;
}

void AttributeDefinition::addChild(AttributeDefinition* child) {
    std::unique_ptr<AttributeDefinition> owned(child);
    if (!child)
        return;
    if (child->id_.empty()) {
        spdlog::debug("AttributeDefinition cannot have an empty id.");
        return;
    }
    if (getChild(child->id_)) {
        spdlog::debug("AttributeDefinition already exists for child.");
        return;
    }
    indexChild(child);
    children_.list.push_back(std::move(owned));
}

AttributeDefinition* AttributeDefinition::addListChild(const std::string& type) {
    addChild(new AttributeDefinition("*", type));
    return getListChild();
}

void AttributeDefinition::renumberFrom(size_t index) {
    for (size_t k = index; k < children_.list.size(); ++k) {
        AttributeDefinition* child = children_.list[k].get();
        children_.index.erase(child->id_);
        child->id_ = std::to_string(k);
    }
    for (size_t k = index; k < children_.list.size(); ++k)
        children_.index[children_.list[k]->id_] = children_.list[k].get();
}

void AttributeDefinition::insertChild(size_t index, AttributeDefinition* child) {
    std::unique_ptr<AttributeDefinition> owned(child);
    if (!child || index > children_.list.size())
        return;
    // The later children move up one place first, so the new child's id is free when it is indexed.
    for (size_t k = children_.list.size(); k-- > index;) {
        AttributeDefinition* later = children_.list[k].get();
        children_.index.erase(later->id_);
        later->id_ = std::to_string(k + 1);
        children_.index[later->id_] = later;
    }
    indexChild(child);
    children_.list.insert(children_.list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void AttributeDefinition::eraseChild(size_t index) {
    if (index >= children_.list.size())
        return;
    children_.index.erase(children_.list[index]->id_);
    children_.list.erase(children_.list.begin() + static_cast<std::ptrdiff_t>(index));
    renumberFrom(index);
}

AttributeDefinition* AttributeDefinition::getChild(const std::string& id) {
    return const_cast<AttributeDefinition*>(std::as_const(*this).getChild(id));
}

const AttributeDefinition* AttributeDefinition::getChild(const std::string& id) const {
    if (isList_)
        return getListChild();
    const auto found = children_.index.find(id);
    return found == children_.index.end() ? nullptr : found->second;
}

AttributeDefinition* AttributeDefinition::getChild(size_t index) {
    return const_cast<AttributeDefinition*>(std::as_const(*this).getChild(index));
}

const AttributeDefinition* AttributeDefinition::getChild(size_t index) const {
    if (isList_)
        return getListChild();
    return index < children_.list.size() ? children_.list[index].get() : nullptr;
}

AttributeDefinition* AttributeDefinition::getListChild() {
    return const_cast<AttributeDefinition*>(std::as_const(*this).getListChild());
}

const AttributeDefinition* AttributeDefinition::getListChild() const {
    return isList_ && !children_.list.empty() ? children_.list.front().get() : nullptr;
}

const AttributeDefinition* AttributeDefinition::firstChildWithValue() const {
    const AttributeDefinition* reached = this;
    if (reached->isList_ && reached->getListChild())
        reached = reached->getListChild();
    if (reached->isCompound_ && reached->getChild(size_t(0)))
        return reached->getChild(size_t(0));
    return reached;
}

std::string AttributeDefinition::listChildType() const {
    const AttributeDefinition* element = getListChild();
    return element ? element->type_ : std::string();
}

std::string AttributeDefinition::listCompoundFirstType() const {
    const AttributeDefinition* element = getListChild();
    if (!element || !element->isCompound_ || !element->getChild(size_t(0)))
        return {};
    return element->getChild(size_t(0))->type_;
}

void AttributeDefinition::setNodeDefinition(NodeDefinition* definition) {
    nodeDefinition_ = definition;
    for (const auto& child : children_.list)
        child->setNodeDefinition(definition);
}

std::string AttributeDefinition::getFullId() const {
    return parent_ ? parent_->getFullId() + "." + id_ : id_;
}

AttributeDefinition* AttributeDefinition::clone() const {
    auto* copy = new AttributeDefinition(*this);
    for (const auto& child : children_.list)
        copy->addChild(child->clone());
    return copy;
}

bool AttributeDefinition::isNodeId() const {
    return defaultValue.value.type() == typeid(NodeId);
}

bool AttributeDefinition::isAny() const {
    return defaultValue.value.type() == typeid(AnyVar);
}

void AttributeDefinition::setDefaultValue(const std::string& text) {
    const VarHandler* handler = defaultValue.value.handler();
    defaultValue.value = handler->clone(defaultValue.value);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_discarded()) {
        try {
            handler->deserialize(json, defaultValue.value);
        } catch (const nlohmann::json::exception&) {
            // JSON of the wrong shape for the type keeps whatever the reader wrote.
        }
    }
    updateParentDefaultValue();
    updateChildrenDefaultValue();
}

void AttributeDefinition::updateChildrenDefaultValue() {
    if (!hasValue())
        return;
    const VarHandler* handler = defaultValue.value.handler();
    for (size_t i = 0; i < children_.list.size(); ++i) {
        handler->parentToChild(defaultValue.value, children_.list[i]->defaultValue.value, i);
        children_.list[i]->updateChildrenDefaultValue();
    }
}

void AttributeDefinition::updateParentDefaultValue() {
    if (!parent_ || !parent_->hasValue())
        return;
    const auto found = std::find_if(parent_->children_.list.begin(), parent_->children_.list.end(),
                                    [this](const auto& child) { return child.get() == this; });
    if (found == parent_->children_.list.end())
        return;
    const size_t index = static_cast<size_t>(found - parent_->children_.list.begin());
    parent_->defaultValue.value.handler()->childToParent(defaultValue.value, parent_->defaultValue.value,
                                                         index);
    parent_->updateParentDefaultValue();
}

void AttributeDefinition::addTriggers(const std::set<std::string>& ids) {
    triggers_.insert(ids.begin(), ids.end());
}

AttributeAliasState AttributeDefinition::getAliasState() const {
    return meta_ ? AttributeAliasState::AlwaysActive : aliasState_;
}

bool AttributeDefinition::isKeyable() const {
    static const std::array<std::string_view, 10> keyableTypes = {
        "double", "double2", "double3", "int", "int2", "int3", "color", "bool", "enum", "editablePath2"};
    if (meta_ || !keyable_ || !hasValue() || !children_.list.empty())
        return false;
    return std::find(keyableTypes.begin(), keyableTypes.end(), type_) != keyableTypes.end();
}

bool AttributeDefinition::isStorable() const {
    for (const AttributeDefinition* definition = this; definition; definition = definition->parent_) {
        if (!definition->storable_)
            return false;
    }
    if (isNodeId())
        return false;
    if (isList_) {
        const AttributeDefinition* element = getListChild();
        return element && element->isStorable();
    }
    if (isCompound_ || isDynamic_)
        return std::any_of(children_.list.begin(), children_.list.end(),
                           [](const auto& child) { return child->isStorable(); });
    return true;
}

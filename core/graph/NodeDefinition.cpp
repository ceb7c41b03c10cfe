#include "core/graph/NodeDefinition.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/values/VarRegistry.h"

#include <spdlog/spdlog.h>

NodeDefinition::NodeDefinition(const std::string& nodeType) : nodeType_(nodeType) {
    addAttribute("id", "nodeId")->setAliasState(AttributeAliasState::AlwaysActive);
}

NodeDefinition::~NodeDefinition() = default;

void NodeDefinition::append(std::unique_ptr<AttributeDefinition> attribute) {
    attribute->setNodeDefinition(this);
    const std::string id = attribute->getId();
    order_.push_back(attribute.get());
    attributeIds_[id] = static_cast<int>(order_.size()) - 1;
    attributes_[id] = std::move(attribute);
}

AttributeDefinition* NodeDefinition::addAttribute(const std::string& id, const std::string& type) {
    if (AttributeDefinition* existing = getAttribute(id))
        return existing;
    if (type != "list" && type != "compound" && type != "dynamic" && !gVarRegistry().getHandler(type)) {
        spdlog::debug("Cannot add attribute '{}'. Attribute type '{}' is invalid.", id, type);
        return nullptr;
    }
    append(std::make_unique<AttributeDefinition>(id, type));
    return order_.back();
}

AttributeDefinition* NodeDefinition::getAttribute(const std::string& path) {
    return const_cast<AttributeDefinition*>(std::as_const(*this).getAttribute(path));
}

const AttributeDefinition* NodeDefinition::getAttribute(const std::string& path) const {
    if (path.empty())
        return nullptr;
    size_t end = path.find('.');
    const auto top = attributes_.find(path.substr(0, end));
    if (top == attributes_.end())
        return nullptr;
    const AttributeDefinition* current = top->second.get();
    while (current && end != std::string::npos) {
        const size_t start = end + 1;
        end = path.find('.', start);
        current = current->getChild(path.substr(start, end == std::string::npos ? end : end - start));
    }
    return current;
}

AttributeDefinition* NodeDefinition::getAttribute(size_t index) {
    return order_[index];
}

const AttributeDefinition* NodeDefinition::getAttribute(size_t index) const {
    return order_[index];
}

int NodeDefinition::getAttrId(const std::string& id) const {
    const auto found = attributeIds_.find(id);
    if (found == attributeIds_.end()) {
        spdlog::debug("NodeDefinition: attribute doesn't exist: '{}.{}'.", nodeType_, id);
        return -1;
    }
    return found->second;
}

const AttributeDefinition* NodeDefinition::getDefaultOutputAttr() const {
    return defaultOutput_.empty() ? nullptr : getAttribute(defaultOutput_);
}

NodeDefinition::Creator NodeDefinition::getCreator() const {
    for (const NodeDefinition* definition = this; definition; definition = definition->superDefinition_) {
        if (definition->creator_)
            return definition->creator_;
    }
    return {};
}

bool NodeDefinition::isOfType(const std::string& type) const {
    for (const NodeDefinition* definition = this; definition; definition = definition->superDefinition_) {
        if (definition->nodeType_ == type)
            return true;
    }
    return false;
}

NodeDefinition* NodeDefinition::clone() const {
    // The constructor's own "id" is replaced by the copy of the source's, which comes first in order.
    auto* copy = new NodeDefinition(nodeType_);
    copy->attributes_.clear();
    copy->attributeIds_.clear();
    copy->order_.clear();
    copy->superType_ = superType_;
    copy->superDefinition_ = superDefinition_;
    copy->hidden_ = hidden_;
    copy->abstract_ = abstract_;
    copy->subnode_ = subnode_;
    copy->silent_ = silent_;
    copy->defaultOutput_ = defaultOutput_;
    copy->systemTags_ = systemTags_;
    copy->creator_ = creator_;
    copy->setup_ = setup_;
    for (const AttributeDefinition* attribute : order_)
        copy->append(std::unique_ptr<AttributeDefinition>(attribute->clone()));
    return copy;
}

NodeDefinition* NodeDefinition::createInherited(const std::string& type) const {
    NodeDefinition* derived = clone();
    derived->superType_ = nodeType_;
    derived->nodeType_ = type;
    derived->superDefinition_ = this;
    return derived;
}

std::unique_ptr<NodeBase> NodeDefinition::create() const {
    const Creator creator = getCreator();
    std::unique_ptr<NodeBase> node = creator ? creator() : std::make_unique<NodeBase>();
    node->init(this);
    return node;
}

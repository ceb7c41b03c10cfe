#include "core/graph/InputManager.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/graph/PersistentData.h"

int context::nextId() {
    static std::atomic<int> counter{0};
    return ++counter;
}

InputManager::InputManager(Attribute* attribute, const InputManager* parent, bool inheritContext)
    : node(attribute->getNode()), attribute(attribute), inheritContext(inheritContext), parent_(parent) {
    if (parent && inheritContext) {
        contexts = parent->contexts;
        if (parent->persistentData)
            persistentData = &parent->persistentData->childFor(attribute);
    }
    if (!persistentData)
        persistentData = &attribute->persistentData_();
}

NodeBase* InputManager::explicitParentNode() const {
    return parent_ ? parent_->node : nullptr;
}

bool InputManager::pullAttr(Attribute* attribute, Var& out) const {
    if (!attribute)
        return false;
    attribute->pull(out, this);
    return true;
}

Attribute* InputManager::internal(int id) const {
    return node ? node->getActiveAttribute(id) : nullptr;
}

Attribute* InputManager::external(Attribute* attribute, int id) const {
    NodeBase* connected = getConnectedNode(attribute);
    return connected ? connected->getActiveAttribute(id) : nullptr;
}

NodeBase* InputManager::getConnectedNode(Attribute* attribute) const {
    if (!attribute)
        return nullptr;
    if (attribute->definition()->isNodeId())
        return value<NodeId>(attribute).node;
    return attribute->inputNode();
}

context::Context* InputManager::ownEnd() const {
    return parent_ ? parent_->contexts : nullptr;
}

context::Context* InputManager::_getContext(int id, NodeBase* target) const {
    for (const InputManager* manager = this; manager; manager = manager->parent()) {
        if (manager->node && manager->node->hasContextFilter(id))
            return nullptr;
        if (manager->node != target)
            continue;
        for (context::Context* record = manager->contexts; record && record != manager->ownEnd();
             record = record->next) {
            if (record->id == id)
                return record;
        }
    }
    return nullptr;
}

context::Context* InputManager::_getContext(int id, int n) const {
    for (const InputManager* manager = this; manager; manager = manager->explicitParent()) {
        if (manager->node && manager->node->hasContextFilter(id))
            return nullptr;
        for (context::Context* record = manager->contexts; record && record != manager->ownEnd();
             record = record->next) {
            if (record->id != id)
                continue;
            if (n == 0)
                return record;
            --n;
        }
    }
    return nullptr;
}

bool InputManager::hasMatchingContext(const std::set<int>& ids) const {
    for (int id : ids) {
        if (_getContext(id, 0))
            return true;
    }
    return false;
}

bool InputManager::hasMatchingNodeContext(const std::set<NodeBase*>& nodes) const {
    if (nodes.empty())
        return false;
    for (const InputManager* manager = this; manager; manager = manager->parent()) {
        if (nodes.contains(manager->node))
            return true;
    }
    return false;
}

#pragma once

#include "core/graph/Context.h"
#include "core/values/NodeId.h"
#include "core/values/Var.h"

#include <set>

class Attribute;
class NodeBase;
struct PersistentData;

// The evaluation context of one pull step: which node and attribute are being evaluated, the manager of
// the step that caused this one, the chain of context records and the persistent data node code keeps
// for this evaluation path. Managers live on the stack of the evaluation that creates them and own
// nothing.
class InputManager {
public:
    InputManager(Attribute* attribute, const InputManager* parent, bool inheritContext);

    // The parent when context is inherited, else null.
    const InputManager* parent() const { return inheritContext ? parent_ : nullptr; }
    const InputManager* explicitParent() const { return parent_; }
    NodeBase* explicitParentNode() const;

    bool pullAttr(Attribute* attribute, Var& out) const;
    // The node's active attribute of that numeric id.
    Attribute* internal(int id) const;
    // The active attribute of that numeric id on the node that feeds the attribute.
    Attribute* external(Attribute* attribute, int id) const;
    bool hasMatchingContext(const std::set<int>& ids) const;
    bool hasMatchingNodeContext(const std::set<NodeBase*>& nodes) const;

    // Typed pulls; a null attribute or a pull that writes nothing leaves the value-initialised start.
    template <typename T> T value(Attribute* attribute) const {
        T result{};
        Var view(&result);
        pullAttr(attribute, view);
        return result;
    }
    template <typename T> bool pull(Attribute* attribute, T& target) const {
        Var view(&target);
        return pullAttr(attribute, view);
    }
    // The nearest record of key K, or the default.
    template <typename K> typename K::Value contextValue(typename K::Value defaultValue = {}) const {
        const auto* record = static_cast<const K*>(_getContext(context::contextId<K>(), 0));
        return record ? record->value : defaultValue;
    }
    // The record of the id pushed while the node was being evaluated, found through the steps that
    // inherit context; node code reads back what it pushed itself.
    context::Context* _getContext(int id, NodeBase* node) const;
    // The n-th nearest record of the id (0 the nearest), found through every step above.
    context::Context* _getContext(int id, int n) const;

    NodeBase* node;
    Attribute* attribute;
    // Head of this step's chain; pushes and pops change it also through a read-only manager.
    mutable context::Context* contexts = nullptr;
    PersistentData* persistentData = nullptr;
    bool inheritContext;

private:
    NodeBase* getConnectedNode(Attribute* attribute) const;
    // The records this manager added to the chain: from its head up to the explicit parent's head.
    context::Context* ownEnd() const;

    const InputManager* parent_;
};

template <typename K>
context::Scope<K>::Scope(const InputManager& manager, typename K::Value value) : manager_(manager) {
    record_.value = std::move(value);
    record_.next = manager_.contexts;
    manager_.contexts = &record_;
}

template <typename K> context::Scope<K>::~Scope() {
    if (manager_.contexts)
        manager_.contexts = manager_.contexts->next;
}

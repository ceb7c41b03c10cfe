#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeBasePrivate.h"

#include <spdlog/spdlog.h>

Attribute::Port::Port(Attribute* owner) : owner_(owner) {}

NodeBase* Attribute::Port::inputNode() const {
    return input_ ? input_->node_ : nullptr;
}

Attribute* Attribute::Port::inputNodeAttr(const std::string& id) const {
    NodeBase* node = inputNode();
    return node ? node->getNodeAttribute(id) : nullptr;
}

void Attribute::Port::addOutput(Attribute* target) {
    outputs_.insert(target);
    if (outputs_.size() == 1 && owner_->node_)
        owner_->node_->d->outConnected.insert(owner_);
    target->port_->setInput(owner_);
    if (owner_->node_)
        owner_->node_->onOutgoingConnection(owner_);
}

void Attribute::Port::setInput(Attribute* source) {
    input_ = inputUsed_ = source;
    ++gAttributeLinkGeneration;
    const auto addRelative = [this](Attribute* relative) { relative->port_->relativeInputs_.insert(owner_); };
    forEachAncestor(owner_, addRelative);
    forEachDescendant(owner_, addRelative);
    if (owner_->node_) {
        owner_->node_->d->inConnected.insert(owner_);
        owner_->node_->onIncomingConnection(owner_);
    }
    if (source->impl_->isIdAttribute && !owner_->definition()->isNodeId()) {
        inputUsed_ = source->node_ ? source->node_->getDefaultOutput() : nullptr;
        if (internalInputs_.empty())
            addInternalInput(inputUsed_);
    } else if (internalInputs_.empty()) {
        addInternalInput(source);
    }
    owner_->updateContextRequirements();
}

void Attribute::Port::removeOutput(Attribute* target) {
    outputs_.erase(target);
    if (outputs_.empty() && owner_->node_)
        owner_->node_->d->outConnected.erase(owner_);
    target->port_->clearInput();
}

void Attribute::Port::clearInput() {
    if (!input_)
        return;
    input_ = inputUsed_ = nullptr;
    ++gAttributeLinkGeneration;
    const auto removeRelative = [this](Attribute* relative) {
        relative->port_->relativeInputs_.erase(owner_);
    };
    forEachAncestor(owner_, removeRelative);
    forEachDescendant(owner_, removeRelative);
    if (owner_->node_)
        owner_->node_->d->inConnected.erase(owner_);
    clearInternalInputs();
}

void Attribute::Port::addInternalInput(Attribute* input) {
    if (!input)
        return;
    internalInputs_.insert(input);
    input->port_->internalListeners_.insert(owner_);
    ++gAttributeLinkGeneration;
}

void Attribute::Port::addInternalInput(const std::string& id) {
    addInternalInput(inputNodeAttr(id));
}

void Attribute::Port::clearInternalInputs() {
    for (Attribute* input : internalInputs_)
        input->port_->internalListeners_.erase(owner_);
    internalInputs_.clear();
    ++gAttributeLinkGeneration;
}

void Attribute::Port::addNotifier(Attribute* notifier) {
    if (!notifier) {
        spdlog::debug("Cannot add null notifier to {}.", owner_->getPath().toString());
        return;
    }
    notifier->port_->notified_.insert(owner_);
    notifiers_.insert(notifier);
    ++gAttributeLinkGeneration;
    owner_->setOutput();
}

void Attribute::Port::addDynamicNotifier(Attribute* notifier) {
    if (!notifier)
        return;
    dynamicNotifiers_.insert(notifier);
    notifier->port_->dynamicListeners_.insert(owner_);
    ++gAttributeLinkGeneration;
    owner_->updateContextRequirements();
    owner_->markDirty(false);
}

void Attribute::Port::clearDynamicNotifiers() {
    for (Attribute* notifier : dynamicNotifiers_)
        notifier->port_->dynamicListeners_.erase(owner_);
    dynamicNotifiers_.clear();
    ++gAttributeLinkGeneration;
}

void Attribute::Port::clearDynamicListeners() {
    for (Attribute* listener : dynamicListeners_)
        listener->port_->dynamicNotifiers_.erase(owner_);
    dynamicListeners_.clear();
    ++gAttributeLinkGeneration;
}

void Attribute::Port::unmount() {
    clearDynamicNotifiers();
    clearDynamicListeners();
}

void Attribute::Port::deinit() {
    for (Attribute* notifier : notifiers_)
        notifier->port_->notified_.erase(owner_);
    notifiers_.clear();
    for (Attribute* listener : notified_)
        listener->port_->notifiers_.erase(owner_);
    notified_.clear();
    clearDynamicNotifiers();
    clearDynamicListeners();
    while (!outputs_.empty())
        removeOutput(*outputs_.begin());
    if (input_) {
        input_->port_->removeOutput(owner_);
        clearInput();
    }
    for (Attribute* listener : internalListeners_)
        listener->port_->internalInputs_.erase(owner_);
    internalListeners_.clear();
    ++gAttributeLinkGeneration;
}

// Change batches of the dependency graph: the counted lock, deferred reconfigures and context updates,
// the flush that reports changed attributes, and the is-used cache.

#include "core/graph/Attribute.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/GraphCallbackDelegate.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeBasePrivate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

void DependencyGraph::aquireLock() {
    if (lockCount_ == 0)
        incReconfigureLock();
    ++lockCount_;
}

void DependencyGraph::releaseLock() {
    if (lockCount_ == 0)
        return;
    if (lockCount_ == 1) {
        // The deferred work runs while the batch still counts as open.
        decReconfigureLock();
        if (--lockCount_ == 0)
            flushChanges();
        return;
    }
    --lockCount_;
}

void DependencyGraph::incReconfigureLock() {
    ++reconfigureLockCount_;
}

void DependencyGraph::reconfigureAll() {
    for (const auto& [id, node] : nodes_)
        node->reconfigure();
}

void DependencyGraph::reconfigureNodes() {
    if (reconfigureLockCount_ != 0)
        needsReconfigure_ = true;
    else
        reconfigureAll();
}

void DependencyGraph::decReconfigureLock() {
    if (reconfigureLockCount_ == 0 || --reconfigureLockCount_ != 0)
        return;
    if (needsReconfigure_) {
        needsReconfigure_ = false;
        // Requests made by the hooks during the pass wait for the next one.
        reconfigureLockCount_ = 1;
        reconfigureAll();
        reconfigureLockCount_ = 0;
    }
    if (needsContextUpdate_) {
        needsContextUpdate_ = false;
        Attribute::AttributeSet shared;
        for (const auto& [id, node] : nodes_) {
            for (int index = 0; index < node->getAttributeCount(); ++index) {
                Attribute* attribute = node->getNodeAttribute(index);
                attribute->visitor().visitSiblingsAndSelf([&](Attribute* member) {
                    if (member->needsContextRequirementsUpdate())
                        attribute->updateContextRequirements(&shared);
                });
            }
        }
    }
}

void DependencyGraph::markChangedNode(NodeBase* node) {
    changeQueue_.push_back(node);
}

void DependencyGraph::flushChanges() {
    onFlush();
}

void DependencyGraph::onFlush() {
    size_t total = 0;
    for (const NodeBase* node : changeQueue_)
        total += node->d->changedAttributes.size();
    changedAttributes_.clear();
    changedAttributes_.reserve(total);
    for (NodeBase* node : changeQueue_) {
        changedAttributes_.insert(changedAttributes_.end(), node->d->changedAttributes.begin(),
                                  node->d->changedAttributes.end());
        node->_clearChanged();
    }
    std::sort(changedAttributes_.begin(), changedAttributes_.end());
    changedAttributes_.erase(std::unique(changedAttributes_.begin(), changedAttributes_.end()),
                             changedAttributes_.end());
    changeQueue_.clear();
    const bool structural = std::exchange(structuralChange_, false);
    if (!delegate_)
        return;
    // The delegate may delete nodes or run a nested flush while it is told: report from ids taken now,
    // and find the attributes to bring up to date again afterwards.
    std::vector<std::pair<std::string, std::string>> changed;
    std::vector<std::pair<std::string, std::string>> autoPulls;
    changed.reserve(changedAttributes_.size());
    for (const Attribute* attribute : changedAttributes_) {
        changed.emplace_back(attribute->getNodeId(), attribute->getId());
        if (attribute->autoPull())
            autoPulls.push_back(changed.back());
    }
    for (const auto& [nodeId, attrId] : changed) {
        if (!delegate_)
            break;
        delegate_->attrChanged(nodeId, attrId);
    }
    for (const auto& [nodeId, attrId] : autoPulls) {
        const NodeBase* node = getNode(nodeId);
        if (Attribute* attribute = node ? node->getNodeAttribute(attrId) : nullptr)
            attribute->updateValue();
    }
    if ((structural || !changed.empty()) && delegate_)
        delegate_->dirtyPropagationFinished();
}

void DependencyGraph::registerIsUsed(const NodeBase* node, bool used) {
    if (usedCacheActive_)
        usedCache_[node] = used;
}

bool DependencyGraph::isNodeInIsUsedCache(const NodeBase* node) const {
    return usedCacheActive_ && usedCache_.contains(node);
}

bool DependencyGraph::isNodeUsed(const NodeBase* node) {
    return usedCache_[node];
}

void DependencyGraph::setUsedCacheActive(bool active) {
    if (active)
        usedCache_.clear();
    usedCacheActive_ = active;
}

#include "core/graph/DependencyGraph.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/GraphCallbackDelegate.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/util/Uuid.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

DependencyGraph::DependencyGraph() = default;

DependencyGraph::~DependencyGraph() {
    nodes_.clear();
}

template <typename Call> void DependencyGraph::announce(Call call, bool structural) {
    if (!delegate_)
        return;
    if (structural)
        structuralChange_ = true;
    call(*delegate_);
}

std::string DependencyGraph::createNodeId(const std::string& type, int number) {
    return type + "#" + std::to_string(number);
}

int DependencyGraph::getNextNodeTypeCount(const std::string& type) {
    return ++typeCounters_[type];
}

int DependencyGraph::getNodeTypeCount(const std::string& type) const {
    const auto found = typeCounters_.find(type);
    return found == typeCounters_.end() ? 0 : found->second;
}

void DependencyGraph::raiseTypeCounter(const std::string& type, const std::string& id) {
    const size_t hash = id.find('#');
    const std::string number = hash == std::string::npos ? id : id.substr(hash + 1);
    const char* start = number.c_str();
    char* stop = nullptr;
    errno = 0;
    const long value = std::strtol(start, &stop, 10);
    // A number the counter could not count past (the largest int and beyond) is kept by its node but
    // raises nothing: generated ids are checked against the table anyway.
    if (stop == start || errno == ERANGE || value < INT_MIN || value >= INT_MAX)
        return;
    const auto found = typeCounters_.find(type);
    if (found == typeCounters_.end())
        typeCounters_.emplace(type, static_cast<int>(value));
    else
        found->second = std::max(found->second, static_cast<int>(value));
}

void DependencyGraph::addNode(std::unique_ptr<NodeBase> node) {
    if (!node)
        return;
    aquireLock();
    const std::string type = node->getType();
    std::string id = node->getId();
    if (!id.empty() && nodes_.contains(id)) {
        spdlog::debug("Node id already exists: '{}', id will be changed to avoid collision.", id);
        id.clear();
    }
    if (!id.empty())
        raiseTypeCounter(type, id);
    // A node of another type may carry the very id the counter gives: draw until it is free.
    while (id.empty() || nodes_.contains(id))
        id = createNodeId(type, getNextNodeTypeCount(type));
    node->setId(id);
    Attribute* uuid = node->getActiveAttribute("uuid");
    if (uuid && uuid->getValue().type() == typeid(std::string) && uuid->getValue().as<std::string>().empty())
        uuid->setValue(Var(orrery::generateUUIDv4()));
    NodeBase* added = node.get();
    nodes_.emplace(id, std::move(node));
    added->mount(this);
    announce([&](GraphCallbackDelegate& delegate) { delegate.nodeAdded(id); });
    added->editAll();
    releaseLock();
}

NodeBase* DependencyGraph::getNode(const std::string& id) const {
    const auto found = nodes_.find(id);
    return found == nodes_.end() ? nullptr : found->second.get();
}

std::unique_ptr<NodeBase> DependencyGraph::takeNode(const std::string& id) {
    const auto found = nodes_.find(id);
    if (found == nodes_.end()) {
        spdlog::debug("Error: Can't take node '{}'. It doesn't exist.", id);
        return nullptr;
    }
    aquireLock();
    NodeBase* node = found->second.get();
    announce([&](GraphCallbackDelegate& delegate) { delegate.nodeAboutToBeRemoved(id); }, false);
    disconnectNode(node);
    node->unmount();
    std::unique_ptr<NodeBase> taken = std::move(nodes_.at(id));
    nodes_.erase(id);
    const auto queued = std::find(changeQueue_.begin(), changeQueue_.end(), node);
    if (queued != changeQueue_.end())
        changeQueue_.erase(queued);
    node->_clearChanged();
    announce([&](GraphCallbackDelegate& delegate) { delegate.nodeRemoved(id); });
    reconfigureNodes();
    releaseLock();
    return taken;
}

void DependencyGraph::parentNode(NodeBase* node, NodeBase* newParent) {
    if (!node)
        return;
    aquireLock();
    const std::string previous = node->hierarchy()->getParentId();
    HierarchyNode* parent = newParent ? newParent->hierarchy() : &root_;
    if (node->hierarchy()->setParentMeta(parent)) {
        // The summed time offsets of the moved branch now run through another parent chain.
        node->invalidateHierarchyOffset();
        announce(
            [&](GraphCallbackDelegate& delegate) { delegate.nodeParentChanged(node->getId(), previous); });
    }
    reconfigureNodes();
    releaseLock();
}

void DependencyGraph::reorderNode(NodeBase* node, NodeBase* reference) {
    if (!node)
        return;
    NodeBase* parent = node->hierarchy()->getParent();
    HierarchyNode* record = parent ? parent->hierarchy() : &root_;
    if (!record->reorderChildUnder(node, reference))
        return;
    for (NodeBase* ancestor = parent; ancestor; ancestor = ancestor->hierarchy()->getParent())
        ancestor->didReorderChild(node);
    const std::string referenceId = reference ? reference->getId() : std::string();
    announce([&](GraphCallbackDelegate& delegate) { delegate.nodeOrderChanged(node->getId(), referenceId); });
}

std::set<NodeBase*> DependencyGraph::getAllNodes() const {
    std::set<NodeBase*> all;
    for (const auto& [id, node] : nodes_)
        all.insert(node.get());
    return all;
}

int DependencyGraph::nodeCount() const {
    return static_cast<int>(nodes_.size());
}

bool DependencyGraph::connectionAllowed(Attribute* source, Attribute* target, bool firstChild) {
    if (!source || !target)
        return false;
    if (source->visitor().checkCycle(target))
        return false;
    const AttributeDefinition* definition = target->definition();
    if (!definition->isInConnectable() || definition->isReadOnly())
        return false;
    if (source->visitor().checkTimeDependency() && target->visitor().checkAffectsTimeline())
        return false;
    return source->definition()->connectableTo(firstChild ? definition->firstChildWithValue() : definition);
}

bool DependencyGraph::isConnectionAllowed(const AttributePath& source, const AttributePath& target,
                                          bool firstChild) {
    NodeBase* sourceNode = getNode(source.nodeId);
    NodeBase* targetNode = getNode(target.nodeId);
    Attribute* from = sourceNode ? sourceNode->getActiveAttribute(source.attrId) : nullptr;
    Attribute* to = targetNode ? targetNode->getActiveAttribute(target.attrId) : nullptr;
    return connectionAllowed(from, to, firstChild);
}

AttributePath DependencyGraph::connectAttributes(const AttributePath& source, const AttributePath& target) {
    NodeBase* sourceNode = getNode(source.nodeId);
    if (!sourceNode) {
        spdlog::debug("Error: Node '{}' doesn't exist.", source.nodeId);
        return {};
    }
    NodeBase* targetNode = getNode(target.nodeId);
    if (!targetNode) {
        spdlog::debug("Error: Node '{}' doesn't exist.", target.nodeId);
        return {};
    }
    sourceNode->ensureListAttribute(source.attrId);
    targetNode->ensureListAttribute(target.attrId);
    Attribute* from = sourceNode->getActiveAttribute(source.attrId);
    Attribute* to = targetNode->getActiveAttribute(target.attrId);
    if (!from || !to || to->isOutput()) {
        spdlog::debug("Can't connect '{}' to '{}'.", source.toString(), target.toString());
        return {};
    }
    if (!to->definition()->isConnectable() && !connectionAllowed(from, to, true)) {
        const NodeDefinition* sourceDefinition = sourceNode->definition();
        if (!sourceDefinition->isOfType("animationCurveBase") || !to->definition()->isOnlyKeyable())
            return {};
    }
    if (to->definition()->isList()) {
        to = to->getChild(static_cast<size_t>(std::max(0, to->insertListIndex(-1))));
        if (!to)
            return {};
    }
    if (to->definition()->isCompound()) {
        to = to->getChild(size_t(0));
        if (!to)
            return {};
    }
    if (isRelInConnected(to))
        return {};
    if (!connectionAllowed(from, to, false)) {
        spdlog::debug("Can't connect '{}' to '{}'. Connection not allowed.", source.toString(),
                      to->getPath().toString());
        return {};
    }
    const AttributePath connected = to->getPath();
    aquireLock();
    from->port().addOutput(to);
    to->markDirty(false);
    const std::string sourceNodeId = from->getNodeId();
    const std::string sourceAttrId = from->getId();
    announce([&](GraphCallbackDelegate& delegate) {
        delegate.attrConnected(sourceNodeId, sourceAttrId, connected.nodeId, connected.attrId);
    });
    reconfigureNodes();
    to->updateContextRequirements();
    releaseLock();
    return connected;
}

bool DependencyGraph::disconnectAttributes(Attribute* source, Attribute* target) {
    if (!source || !target) {
        spdlog::debug("DependencyGraph::disconnectAttributes was called with incorrect parameters");
        return false;
    }
    aquireLock();
    if (target->isStorable())
        target->updateValue();
    else
        target->resetValue(false);
    source->port().removeOutput(target);
    source->updateContextRequirements();
    target->updateContextRequirements();
    target->markDirty(false);
    const AttributePath from = source->getPath();
    const AttributePath to = target->getPath();
    announce([&](GraphCallbackDelegate& delegate) {
        delegate.attrDisconnected(from.nodeId, from.attrId, to.nodeId, to.attrId);
    });
    reconfigureNodes();
    source->updateContextRequirements();
    target->updateContextRequirements();
    releaseLock();
    return true;
}

void DependencyGraph::disconnectAttribute(Attribute* attribute) {
    if (!attribute) {
        spdlog::debug("DependencyGraph::disconnectAttribute called with incorrect parameter");
        return;
    }
    aquireLock();
    if (Attribute* input = attribute->inputAttr())
        disconnectAttributes(input, attribute);
    while (!attribute->port().getOutputs().empty())
        disconnectAttributes(attribute, *attribute->port().getOutputs().begin());
    releaseLock();
}

void DependencyGraph::disconnectNode(NodeBase* node) {
    if (!node) {
        spdlog::debug("DependencyGraph::disconnectNode called with incorrect parameter");
        return;
    }
    const NodeBase::AttributeSet inputs = node->getInConnectedAttributes();
    for (Attribute* attribute : inputs)
        disconnectAttribute(attribute);
    const NodeBase::AttributeSet outputs = node->getOutConnectedAttributes();
    for (Attribute* attribute : outputs)
        disconnectAttribute(attribute);
}

void DependencyGraph::sortNodes(std::vector<NodeBase*>& nodes, bool topmostOnly) {
    std::set<NodeBase*> wanted;
    for (NodeBase* node : nodes) {
        if (node)
            wanted.insert(node);
    }
    nodes.clear();
    // Depth first from the root, parents before children, with a work list: hierarchies can be deep.
    std::vector<NodeBase*> pending(root_.getChildNodes().rbegin(), root_.getChildNodes().rend());
    while (!pending.empty() && !wanted.empty()) {
        NodeBase* node = pending.back();
        pending.pop_back();
        if (wanted.erase(node)) {
            nodes.push_back(node);
            if (topmostOnly)
                continue;
        }
        const auto& children = node->hierarchy()->getChildNodes();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void DependencyGraph::shutdown() {
    for (const auto& [id, node] : nodes_)
        node->shutdown();
}

void DependencyGraph::reset() {
    // Nothing may keep pointing at the nodes about to go: the queued changes and the cached answers.
    clearChangeQueue();
    usedCache_.clear();
    for (auto entry = nodes_.begin(); entry != nodes_.end();) {
        if (entry->second->requiresShutdown())
            ++entry;
        else
            entry = nodes_.erase(entry);
    }
    shutdown();
    clearChangeQueue();
    nodes_.clear();
    typeCounters_.clear();
    root_.clear();
}

void DependencyGraph::clearChangeQueue() {
    for (NodeBase* node : changeQueue_)
        node->_clearChanged();
    changeQueue_.clear();
}

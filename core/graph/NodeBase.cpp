#include "core/graph/NodeBase.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributeImpl.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBasePrivate.h"
#include "core/values/NodeId.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

NodeBase::NodeBase() : d(std::make_unique<NodeBasePrivate>(this)) {}

NodeBase::~NodeBase() {
    // Top-level ids are unique in a definition, so the index list holds each attribute once.
    d->attributesById.clear();
    for (Attribute* attribute : d->attributesByIndex)
        delete attribute;
    d->attributesByIndex.clear();
}

void NodeBase::copy(NodeBase* target) const {
    if (target->getAttributeCount() != getAttributeCount()) {
        spdlog::debug("NodeBase: error while copying node.");
        return;
    }
    // Index 0 is left alone: the target's id attribute must keep referring to the target itself.
    for (int i = 1; i < getAttributeCount(); ++i) {
        Attribute* source = d->attributesByIndex[static_cast<size_t>(i)];
        if (!source->isOutput())
            target->d->attributesByIndex[static_cast<size_t>(i)]->setValue(source->getValue());
    }
}

void NodeBase::willParentUnder(NodeBase*) {}
void NodeBase::reconfigure() {}
void NodeBase::didAddChild(NodeBase*) {}
void NodeBase::didRemoveChild(NodeBase*) {}
void NodeBase::didReorderChild(NodeBase*) {}
void NodeBase::onIncomingConnection(Attribute*) {}
void NodeBase::onOutgoingConnection(Attribute*) {}
void NodeBase::didInsertDynamicAttribute(Attribute*) {}
void NodeBase::didEraseDynamicAttribute(Attribute*) {}
void NodeBase::didRenameDynamicAttribute(Attribute*) {}

std::string NodeBase::getDynamicNameForAttribute(const Attribute* attribute) const {
    return attribute ? attribute->getInstanceName() : std::string();
}

bool NodeBase::isFrozen(const InputManager&) const {
    return false;
}

void NodeBase::setup() {}
void NodeBase::didMount() {}
void NodeBase::didUnmount() {}
void NodeBase::onMetaAttrChange(Attribute*) {}
void NodeBase::shutdown() {}

bool NodeBase::requiresShutdown() {
    return false;
}

void NodeBase::init(const NodeDefinition* definition) {
    if (d->definition) {
        spdlog::debug("Error: trying to reinitialize node: {} of type: {}.", d->id, d->type);
        return;
    }
    d->type = definition->getNodeType();
    d->definition = definition;
    for (size_t i = 0; i < definition->getAttributeSize(); ++i) {
        const AttributeDefinition* attributeDefinition = definition->getAttribute(i);
        auto* attribute = new Attribute(attributeDefinition, attributeDefinition->getId(), this);
        d->attributesById[attribute->getId()] = attribute;
        d->attributesByIndex.push_back(attribute);
    }
    for (Attribute* attribute : d->attributesByIndex)
        attribute->resetValue(true);
    d->idAttribute = d->attributesByIndex.front();
    d->idAttribute->setValue_(Var(NodeId{this}));
    if (!definition->isSilent()) {
        for (size_t i = 1; i < d->attributesByIndex.size(); ++i)
            d->idAttribute->port().addNotifier(d->attributesByIndex[i]);
    }
    for (Attribute* attribute : d->attributesByIndex) {
        for (const std::string& trigger : attribute->definition()->getTriggers()) {
            if (Attribute* notifier = getNodeAttribute(trigger))
                attribute->port().addNotifier(notifier);
        }
    }
    if (!definition->getDefaultOutput().empty())
        setDefaultOutput(definition->getDefaultOutput());
    setup();
    editAll();
}

void NodeBase::mount(DependencyGraph* graph) {
    d->graph = graph;
    d->hierarchy.setParentMeta(graph->rootHierarchy());
    reconfigure();
    didMount();
}

void NodeBase::unmount() {
    d->graph = nullptr;
    NodeBase* parent = d->hierarchy.getParent();
    d->hierarchy.setParentMeta(nullptr);
    if (parent)
        parent->didRemoveChild(this);
    for (Attribute* attribute : d->attributesByIndex)
        attribute->unmount();
    didUnmount();
}

bool NodeBase::mounted() const {
    return d->graph != nullptr;
}

std::string NodeBase::getId() const {
    return d->id;
}

std::string NodeBase::getType() const {
    return d->type;
}

void NodeBase::setId(const std::string& id) {
    d->id = id;
}

const NodeDefinition* NodeBase::definition() const {
    return d->definition;
}

HierarchyNode* NodeBase::hierarchy() const {
    return &d->hierarchy;
}

Attribute* NodeBase::getNodeAttribute(const std::string& path) const {
    const auto found = d->attributesById.find(path.substr(0, path.find('.')));
    return found == d->attributesById.end() ? nullptr : found->second->getChild(path);
}

Attribute* NodeBase::getNodeAttribute(int index) const {
    if (index < 0 || index >= getAttributeCount())
        return nullptr;
    return d->attributesByIndex[static_cast<size_t>(index)];
}

namespace {

// Follows the alias links from a node's top-level attribute to the attribute that carries the value.
Attribute* followAlias(const NodeBase* node, Attribute* attribute) {
    while (attribute) {
        node = node->getAliasOrigin();
        if (!node || attribute->isAliasActive() || attribute->isOutput())
            return attribute;
        attribute = attribute->getAlias();
    }
    return nullptr;
}

} // namespace

Attribute* NodeBase::getActiveAttribute(const std::string& path) const {
    const auto found = d->attributesById.find(path.substr(0, path.find('.')));
    if (found == d->attributesById.end())
        return nullptr;
    Attribute* active = followAlias(this, found->second);
    return active ? active->getChild(path) : nullptr;
}

Attribute* NodeBase::getActiveAttribute(int index) const {
    return followAlias(this, getNodeAttribute(index));
}

const Var& NodeBase::getAttr(const std::string& path) const {
    static const Var none;
    Attribute* attribute = getActiveAttribute(path);
    return attribute ? attribute->getValue() : none;
}

const Var& NodeBase::getAttr(int index) const {
    static const Var none;
    Attribute* attribute = getActiveAttribute(index);
    return attribute ? attribute->getValue() : none;
}

void NodeBase::setAttr(const std::string& path, Var value) {
    Attribute* attribute = getActiveAttribute(path);
    if (!attribute) {
        spdlog::debug("Can't set attribute. Attribute '{}' doesn't exist for node '{}'.", path, d->id);
        return;
    }
    attribute->setValue(value);
}

bool NodeBase::hasAttribute(const std::string& path) const {
    return getNodeAttribute(path) != nullptr;
}

int NodeBase::getAttributeCount() const {
    return static_cast<int>(d->attributesByIndex.size());
}

Attribute* NodeBase::getIdAttribute() const {
    return d->idAttribute;
}

void NodeBase::editAll() {
    if (d->graph)
        d->graph->aquireLock();
    for (Attribute* attribute : d->attributesByIndex) {
        if (!attribute->isOutput())
            attribute->markDirty(false);
    }
    if (d->graph)
        d->graph->releaseLock();
}

Attribute* NodeBase::getDefaultOutput() const {
    return d->defaultOutput;
}

void NodeBase::setOutput(const std::string& name, OutputFunction function) {
    Attribute* attribute = getNodeAttribute(name.substr(0, name.find('.')));
    if (!attribute) {
        spdlog::debug("Error: Couldn't set output function for attr '{}', attribute doesn't exist.", name);
        return;
    }
    attribute->setOutputFunction(std::move(function));
}

void NodeBase::setDefaultOutput(const std::string& path) {
    Attribute* attribute = getNodeAttribute(path);
    if (!attribute) {
        spdlog::debug("Error: Can't set default output. Attribute '{}' doesn't exist.", path);
        return;
    }
    d->defaultOutput = attribute;
}

void NodeBase::markOutdated(const std::string& path, bool commit) {
    if (Attribute* attribute = getNodeAttribute(path))
        attribute->markDirty(commit);
}

void NodeBase::addHierarchyOffsetDependency(const std::string& path) {
    Attribute* attribute = getActiveAttribute(path);
    if (!attribute) {
        spdlog::debug("Trying to add a hierarchy offset dependency on a non-valid attribute");
        return;
    }
    d->hierarchyOffsetDependencies.push_back(attribute);
}

int NodeBase::insertIndexForAttribute(const std::string& path, int index) {
    Attribute* attribute = getNodeAttribute(path);
    return attribute ? attribute->insertListIndex(index) : -1;
}

void NodeBase::ensureListAttribute(const std::string& path) {
    if (getNodeAttribute(path))
        return;
    const size_t dot = path.find('.');
    Attribute* list = getNodeAttribute(path.substr(0, dot));
    if (!list || !list->definition()->isList() || dot == std::string::npos)
        return;
    const size_t end = path.find('.', dot + 1);
    const std::string segment = path.substr(dot + 1, end == std::string::npos ? end : end - dot - 1);
    // Read the way strtol reads: leading blanks, one sign, then the digits up to the first other byte.
    const char* start = segment.c_str();
    char* stop = nullptr;
    const long number = std::strtol(start, &stop, 10);
    if (stop == start) {
        spdlog::debug("Could not create index for attribute: '{}'.", path);
        return;
    }
    const long limit = std::numeric_limits<int>::max();
    list->insertListIndex(static_cast<int>(std::clamp(number, -limit - 1, limit)));
}

void NodeBase::setAliasOrigin(NodeBase* origin) {
    if (d->aliasOrigin) {
        spdlog::debug("Trying to set alias to an existing alias node: {}", d->id);
        return;
    }
    if (!origin || origin->getType() != getType()) {
        spdlog::debug("Trying to set alias for nodes of different types: {} and {}",
                      origin ? origin->getId() : std::string(), d->id);
        return;
    }
    d->aliasOrigin = origin;
    const int count = std::min(getAttributeCount(), origin->getAttributeCount());
    for (int i = 1; i < count; ++i)
        getNodeAttribute(i)->setAlias(origin->getNodeAttribute(i));
}

void NodeBase::clearAlias() {
    if (!d->aliasOrigin)
        return;
    for (int i = 1; i < getAttributeCount(); ++i)
        getNodeAttribute(i)->setAlias(nullptr);
    d->aliasOrigin = nullptr;
}

NodeBase* NodeBase::getAliasOrigin() const {
    return d->aliasOrigin;
}

bool NodeBase::isAlias() const {
    return d->aliasOrigin != nullptr;
}

void NodeBase::setContextFilters(const std::set<int>& filters) {
    if (&filters != &d->contextFilters)
        d->contextFilters = filters;
    editAll();
}

const std::set<int>& NodeBase::getContextFilters() const {
    return d->contextFilters;
}

bool NodeBase::hasContextFilter(int id) const {
    return !d->contextFilters.empty() && d->contextFilters.contains(id);
}

void NodeBase::setHierarchyOffset(double offset) {
    d->relativeHierarchyOffset = offset;
    invalidateHierarchyOffset();
}

void NodeBase::markOffsetDependencies() {
    d->cachedHierarchyOffsetValid = false;
    for (Attribute* dependency : d->hierarchyOffsetDependencies)
        dependency->markDirty(false);
}

void NodeBase::invalidateHierarchyOffset() {
    // Depth first in child order, with a work list: hierarchies can be deep.
    std::vector<NodeBase*> pending{this};
    while (!pending.empty()) {
        NodeBase* node = pending.back();
        pending.pop_back();
        node->markOffsetDependencies();
        const auto& children = node->d->hierarchy.getChildNodes();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

double NodeBase::hierarchyOffset() const {
    if (d->cachedHierarchyOffsetValid)
        return d->cachedHierarchyOffset;
    const NodeBase* parent = d->hierarchy.getParent();
    if (!parent)
        return d->relativeHierarchyOffset;
    d->cachedHierarchyOffset = parent->hierarchyOffset() + d->relativeHierarchyOffset;
    d->cachedHierarchyOffsetValid = true;
    return d->cachedHierarchyOffset;
}

double NodeBase::getRelativeHierarchyOffset() const {
    return d->relativeHierarchyOffset;
}

void NodeBase::setNotificationFlag(int index) {
    if (index >= 0 && index < getNotificationFlagCount())
        d->notificationFlags[static_cast<size_t>(index)] = true;
}

bool NodeBase::getNotificationFlag(int index) const {
    return index >= 0 && index < getNotificationFlagCount() &&
           d->notificationFlags[static_cast<size_t>(index)];
}

int NodeBase::getNotificationFlagCount() const {
    return static_cast<int>(d->notificationFlags.size());
}

void NodeBase::clearNotificationFlags() {
    std::fill(d->notificationFlags.begin(), d->notificationFlags.end(), false);
}

const NodeBase::AttributeSet& NodeBase::getInConnectedAttributes() const {
    return d->inConnected;
}

const NodeBase::AttributeSet& NodeBase::getOutConnectedAttributes() const {
    return d->outConnected;
}

void NodeBase::clearAttributeCycleCheckCache() {
    for (const auto& [id, attribute] : d->attributesById)
        attribute->cleanCycleChecker();
}

bool NodeBase::isNodeInIsUsedCache() const {
    return d->graph->isNodeInIsUsedCache(this);
}

bool NodeBase::isNodeInIsUsedCache(const NodeBase* node) const {
    return d->graph->isNodeInIsUsedCache(node);
}

bool NodeBase::isNodeUsed(const NodeBase* node) const {
    return d->graph->isNodeUsed(node);
}

void NodeBase::registerIsUsed(const NodeBase* node, bool used) {
    d->graph->registerIsUsed(node, used);
}

void NodeBase::informGraphOfBlockedComputationNodes(const std::set<NodeBase*>& nodes) {
    if (d->graph && &nodes != &d->graph->blockedComputationNodes_)
        d->graph->blockedComputationNodes_ = nodes;
}

std::set<NodeBase*> NodeBase::getBlockedComputationNodes() const {
    return d->graph ? d->graph->blockedComputationNodes_ : std::set<NodeBase*>();
}

void NodeBase::clearBlockedComputationNodes() {
    if (d->graph)
        d->graph->blockedComputationNodes_.clear();
}

bool NodeBase::isBlockedComputationNode() const {
    return d->graph && d->graph->blockedComputationNodes_.contains(const_cast<NodeBase*>(this));
}

void NodeBase::_markAttrChanged(Attribute* attribute) {
    if (d->graph) {
        if (!attribute->impl_->queuedAsChanged) {
            attribute->impl_->queuedAsChanged = true;
            d->changedAttributes.push_back(attribute);
        }
        if (!d->changed) {
            d->changed = true;
            d->graph->markChangedNode(this);
        }
    }
    if (attribute->definition() && attribute->definition()->isMeta())
        onMetaAttrChange(attribute);
}

void NodeBase::_willDeleteAttr(Attribute* attribute) {
    const auto found = std::find(d->changedAttributes.begin(), d->changedAttributes.end(), attribute);
    if (found != d->changedAttributes.end())
        d->changedAttributes.erase(found);
}

void NodeBase::_clearChanged() {
    d->changed = false;
    for (Attribute* attribute : d->changedAttributes)
        attribute->impl_->queuedAsChanged = false;
    d->changedAttributes.clear();
}

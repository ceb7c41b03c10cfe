#pragma once

// The record in which a node keeps its state; only the graph's own sources include it.

#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class NodeBasePrivate {
public:
    explicit NodeBasePrivate(NodeBase* owner) : owner(owner), hierarchy(owner), notificationFlags(100) {}

    NodeBase* owner;
    std::string id;
    std::string type;
    const NodeDefinition* definition = nullptr;
    std::unique_ptr<NodeDefinition> ownDefinition;
    DependencyGraph* graph = nullptr;
    HierarchyNode hierarchy;
    std::vector<bool> notificationFlags;
    // Owns the top-level attributes.
    std::unordered_map<std::string, Attribute*> attributesById;
    std::vector<Attribute*> attributesByIndex;
    Attribute* defaultOutput = nullptr;
    Attribute* idAttribute = nullptr;
    NodeBase* aliasOrigin = nullptr;
    bool changed = false;
    std::vector<Attribute*> changedAttributes;
    NodeBase::AttributeSet inConnected;
    NodeBase::AttributeSet outConnected;
    std::set<int> contextFilters;
    double relativeHierarchyOffset = 0.0;
    std::vector<Attribute*> hierarchyOffsetDependencies;
    mutable double cachedHierarchyOffset = 0.0;
    mutable bool cachedHierarchyOffsetValid = false;
};

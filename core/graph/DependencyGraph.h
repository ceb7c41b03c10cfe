#pragma once

#include "core/graph/AttributePath.h"
#include "core/graph/HierarchyNode.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Attribute;
class GraphCallbackDelegate;
class NodeBase;

// The owner of one scene's nodes: keeps them under their ids, hands out ids, holds the root of the layer
// hierarchy, connects attributes under fixed rules, re-parents and re-orders nodes, batches changes under
// a counted lock (not a mutex: one thread by contract) and reports them to its callback delegate.
class DependencyGraph {
public:
    DependencyGraph();
    virtual ~DependencyGraph();
    DependencyGraph(const DependencyGraph&) = delete;
    DependencyGraph& operator=(const DependencyGraph&) = delete;

    // Ids and nodes.
    static std::string createNodeId(const std::string& type, int number);
    int getNextNodeTypeCount(const std::string& type);
    int getNodeTypeCount(const std::string& type) const;
    // Counts the number of the id as given out for the type, so that new ids of the type pass it.
    void raiseTypeCounter(const std::string& type, const std::string& id);
    void addNode(std::unique_ptr<NodeBase> node);
    NodeBase* getNode(const std::string& id) const;
    std::unique_ptr<NodeBase> takeNode(const std::string& id);
    void parentNode(NodeBase* node, NodeBase* newParent);
    void reorderNode(NodeBase* node, NodeBase* reference);
    std::set<NodeBase*> getAllNodes() const;
    int nodeCount() const;
    // The nodes at the top of the layer hierarchy, in layer order.
    const std::vector<NodeBase*>& topLevelNodes() const { return root_.getChildNodes(); }

    // Connections.
    AttributePath connectAttributes(const AttributePath& source, const AttributePath& target);
    bool isConnectionAllowed(const AttributePath& source, const AttributePath& target, bool firstChild);
    bool disconnectAttributes(Attribute* source, Attribute* target);
    void disconnectAttribute(Attribute* attribute);
    void disconnectNode(NodeBase* node);

    // Puts the list into layer order, each node once; with topmostOnly nodes below a listed node drop out.
    void sortNodes(std::vector<NodeBase*>& nodes, bool topmostOnly);
    void shutdown();
    void reset();

    // Batches.
    void aquireLock();
    void releaseLock();
    bool isLocked() const { return lockCount_ > 0; }
    void incReconfigureLock();
    void decReconfigureLock();
    bool isReconfigureLocked() const { return reconfigureLockCount_ != 0; }
    void setNeedsContextUpdate() { needsContextUpdate_ = true; }
    void setCallbackDelegate(GraphCallbackDelegate* delegate) { delegate_ = delegate; }

    // Cached answers of the nodes' is-used tests, kept for one frame during playback.
    void registerIsUsed(const NodeBase* node, bool used);
    bool isNodeInIsUsedCache(const NodeBase* node) const;
    bool isNodeUsed(const NodeBase* node);
    bool isUsedCacheActive() const { return usedCacheActive_; }
    void clearIsUsedCache() { usedCache_.clear(); }
    void setUsedCacheActive(bool active);

protected:
    virtual void onFlush();

private:
    friend class NodeBase;

    HierarchyNode* rootHierarchy() { return &root_; }
    bool connectionAllowed(Attribute* source, Attribute* target, bool firstChild);
    void reconfigureNodes();
    void reconfigureAll();
    void markChangedNode(NodeBase* node);
    void flushChanges();
    void clearChangeQueue();
    // Tells the delegate through the call and sets the structural-change mark; nothing without one.
    template <typename Call> void announce(Call call, bool structural = true);

    HierarchyNode root_{nullptr};
    std::unordered_map<std::string, std::unique_ptr<NodeBase>> nodes_;
    std::map<std::string, int> typeCounters_;
    std::set<NodeBase*> blockedComputationNodes_;
    int lockCount_ = 0;
    int reconfigureLockCount_ = 0;
    bool needsReconfigure_ = false;
    bool needsContextUpdate_ = false;
    bool structuralChange_ = false;
    std::vector<NodeBase*> changeQueue_;
    std::vector<Attribute*> changedAttributes_;
    GraphCallbackDelegate* delegate_ = nullptr;
    std::map<const NodeBase*, bool> usedCache_;
    bool usedCacheActive_ = false;
};

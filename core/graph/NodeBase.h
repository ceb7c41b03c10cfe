#pragma once

#include "core/graph/Attribute.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_set>

class DependencyGraph;
class HierarchyNode;
class InputManager;
class NodeBasePrivate;
class NodeDefinition;

// The base of every node of a scene: a text id, a type name, the definition it was built from, one
// attribute per attribute definition, a place in the layer hierarchy and, while it belongs to a scene,
// the graph that owns it. Node classes compute their outputs by binding output functions in `setup`.
// The object is thin: all state lives in one privately owned record.
class NodeBase {
public:
    using OutputFunction = Attribute::OutputFunction;
    using AttributeSet = std::unordered_set<Attribute*>;

    NodeBase();
    virtual ~NodeBase();
    NodeBase(const NodeBase&) = delete;
    NodeBase& operator=(const NodeBase&) = delete;

    // Hooks.
    virtual void copy(NodeBase* target) const;
    virtual void willParentUnder(NodeBase* parent);
    virtual void reconfigure();
    virtual void didAddChild(NodeBase* child);
    virtual void didRemoveChild(NodeBase* child);
    virtual void didReorderChild(NodeBase* child);
    virtual void onIncomingConnection(Attribute* attribute);
    virtual void onOutgoingConnection(Attribute* attribute);
    virtual void didInsertDynamicAttribute(Attribute* parent);
    virtual void didEraseDynamicAttribute(Attribute* parent);
    virtual void didRenameDynamicAttribute(Attribute* attribute);
    virtual std::string getDynamicNameForAttribute(const Attribute* attribute) const;
    virtual bool isFrozen(const InputManager& manager) const;
    virtual void setup();
    virtual void didMount();
    virtual void didUnmount();
    virtual void onMetaAttrChange(Attribute* attribute);
    virtual void shutdown();
    virtual bool requiresShutdown();

    // Life.
    void init(const NodeDefinition* definition);
    void mount(DependencyGraph* graph);
    void unmount();
    bool mounted() const;

    // Identity.
    std::string getId() const;
    std::string getType() const;
    void setId(const std::string& id);
    const NodeDefinition* definition() const;
    HierarchyNode* hierarchy() const;

    // Attribute access.
    Attribute* getNodeAttribute(const std::string& path) const;
    Attribute* getNodeAttribute(int index) const;
    Attribute* getActiveAttribute(const std::string& path) const;
    Attribute* getActiveAttribute(int index) const;
    const Var& getAttr(const std::string& path) const;
    const Var& getAttr(int index) const;
    void setAttr(const std::string& path, Var value);
    bool hasAttribute(const std::string& path) const;
    int getAttributeCount() const;
    Attribute* getIdAttribute() const;
    void editAll();
    Attribute* getDefaultOutput() const;

    // Lists.
    int insertIndexForAttribute(const std::string& path, int index);
    void ensureListAttribute(const std::string& path);

    // Alias.
    void setAliasOrigin(NodeBase* origin);
    void clearAlias();
    NodeBase* getAliasOrigin() const;
    bool isAlias() const;

    // Context filters: context ids this node hides from the nodes it pulls.
    void setContextFilters(const std::set<int>& filters);
    const std::set<int>& getContextFilters() const;
    bool hasContextFilter(int id) const;

    // Time offset in frames, summed along the layer hierarchy.
    void setHierarchyOffset(double offset);
    double hierarchyOffset() const;
    double getRelativeHierarchyOffset() const;
    // Forgets the summed offsets of this node and its descendants and marks what depends on them; the
    // graph calls it when the node moves in the hierarchy.
    void invalidateHierarchyOffset();

    // Report-once flags.
    void setNotificationFlag(int index);
    bool getNotificationFlag(int index) const;
    int getNotificationFlagCount() const;
    void clearNotificationFlags();

    const AttributeSet& getInConnectedAttributes() const;
    const AttributeSet& getOutConnectedAttributes() const;

    void clearAttributeCycleCheckCache();

protected:
    void setOutput(const std::string& name, OutputFunction function);
    template <typename T>
    void setNodeOutput(const std::string& name, void (T::*function)(Var&, InputManager&)) {
        T* self = static_cast<T*>(this);
        setOutput(name,
                  [self, function](Var& out, InputManager& manager) { (self->*function)(out, manager); });
    }
    void setDefaultOutput(const std::string& path);
    void markOutdated(const std::string& path, bool commit);
    void addHierarchyOffsetDependency(const std::string& path);

    bool isNodeInIsUsedCache() const;
    // Whether the cache holds an answer for another node; reading that answer with isNodeUsed alone would
    // record a false one for a node it has none for.
    bool isNodeInIsUsedCache(const NodeBase* node) const;
    bool isNodeUsed(const NodeBase* node) const;
    void registerIsUsed(const NodeBase* node, bool used);
    void informGraphOfBlockedComputationNodes(const std::set<NodeBase*>& nodes);
    std::set<NodeBase*> getBlockedComputationNodes() const;
    void clearBlockedComputationNodes();

private:
    friend class Attribute;
    friend class Attribute::Port;
    friend class Attribute::Visitor;
    friend class DependencyGraph;

    void _markAttrChanged(Attribute* attribute);
    void _willDeleteAttr(Attribute* attribute);
    void _clearChanged();
    bool isBlockedComputationNode() const;
    void markOffsetDependencies();

    std::unique_ptr<NodeBasePrivate> d;
};

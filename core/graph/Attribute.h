#pragma once

#include "core/graph/AttributeAliasState.h"
#include "core/graph/AttributeData.h"
#include "core/graph/AttributePath.h"
#include "core/values/Var.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class AttributeDefinition;
class DependencyGraph;
class InputManager;
class NodeBase;
struct PersistentData;

// Advanced by every dirty propagation and every walk over all affected attributes; the attributes they
// reach are stamped with it so that each is expanded once per walk.
extern std::uint64_t gAttributeVisitCounter;

// One attribute of one node: a value held in a Var or computed by the node through an output function,
// with a tree of child attributes for compound, list, dynamic and multi-component values, a connection
// side (Port), context requests (Context), an alias link and an expression. The node owns its top-level
// attributes; every attribute owns its children. Used on the GUI thread only.
class Attribute {
public:
    class Port;
    class Context;
    class Visitor;
    class Impl;

    using OutputFunction = std::function<void(Var&, InputManager&)>;
    using ValueConstraint = std::function<void(Var&)>;
    using AttributeSet = std::unordered_set<Attribute*>;

    Attribute(const AttributeDefinition* definition, const std::string& id, NodeBase* node);
    ~Attribute();
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;

    // Identity and tree.
    const std::string& getId() const { return id_; }
    std::string getPartialId() const;
    std::string getNodeId() const;
    AttributePath getPath() const;
    const std::string& getType() const;
    const AttributeDefinition* definition() const;
    std::string childType(size_t index) const;
    NodeBase* getNode() { return node_; }
    const NodeBase* getNode() const { return node_; }
    Attribute* getParent() { return parent_; }
    const Attribute* getParent() const { return parent_; }
    Attribute* topmost();
    const Attribute* topmost() const;
    // Position among the parent's children; -1 at top level.
    int getIndex() const { return index_; }
    const std::vector<Attribute*>& getChildren() const { return children_; }
    Attribute* getChild(size_t index);
    const Attribute* getChild(size_t index) const;
    // A full id inside the node that starts with this attribute's id.
    Attribute* getChild(const std::string& name);
    const Attribute* getChild(const std::string& name) const;

    Port& port() { return *port_; }
    const Port& port() const { return *port_; }
    Context& context() { return *context_; }
    const Context& context() const { return *context_; }
    Visitor visitor();
    const PersistentData& persistentData() const;
    Attribute* inputAttr() const;
    NodeBase* inputNode() const;
    AttributePath inputPath() const;

    // Values.
    const Var& getValue();
    void updateValue();
    const Var& internalValue() const { return value_; }
    void setValue(const Var& value);
    void resetValue(bool rebuild);
    void setValueConstraint(ValueConstraint constraint);
    bool isStorable() const;
    bool isDefaultValue() const;
    AttributeData serialize(bool withStructure) const;
    void deserialize(const AttributeData& data);

    // Outputs and flags.
    void setOutputFunction(OutputFunction function);
    bool isOutput() const { return isOutput_; }
    bool isDirty() const { return isDirty_; }
    bool locked() const;
    void setLocked(bool locked);
    double getAspectRatio() const;
    bool hasAspectRatio() const { return getAspectRatio() != 0.0; }
    void setFixedAspectRatio(double ratio);
    bool canHaveAspectRatio() const;
    bool ignoreCompConnect() const;
    void setIgnoreCompConnect(bool ignore);
    void setAutoPull();
    bool autoPull() const { return autoPulls_; }

    // Expression text; evaluation happens when a value arrives through a connection.
    void setExpression(const std::string& expression);
    void setExpressionEnabled(bool enabled);
    bool usesExpression() const;
    std::string& getExpression();
    bool isExpressionEnabled() const;
    const std::string& getExpressionError() const { return expressionError_; }

    // Alias link to the same attribute of an alias node's origin.
    void setAlias(Attribute* target);
    Attribute* getAlias() const;
    void setAliasState(AttributeAliasState state);
    AttributeAliasState getAliasState() const;
    bool isAliasActive() const;
    void setAliasActive(bool active);

    // Dirty propagation and context requirements.
    void markDirty(bool commit);
    void updateContextRequirements(AttributeSet* visited = nullptr);
    bool needsContextRequirementsUpdate() const;

    void cleanCycleChecker();
    void unmount();

    // List and dynamic children.
    int insertListIndex(int index);
    void eraseListIndex(int index);
    void eraseFromList();
    void reorderListIndex(size_t from, size_t to);
    void insertDynamicAttribute(size_t index, const std::string& type);
    void eraseDynamicAttribute(Attribute* child);
    void setInstanceName(const std::string& name);
    std::string getInstanceName() const;

private:
    friend class NodeBase;
    friend class InputManager;
    friend class DependencyGraph;

    Attribute(Attribute* parent, int index);

    void setValue_(const Var& value);
    void commitValue();
    void updateParent_();
    void updateChildren_();
    void setOutput();
    void pull(Var& out, const InputManager* manager);
    void pullInput(Var& out, const InputManager* manager, bool inheritContext);
    void computeValue(Var& out, const InputManager* manager, bool inheritContext);
    // The expressions of this attribute and its components on a value that arrived through the input.
    void applyExpressions(Var& out);
    void update_(const InputManager* manager);
    void refresh(const InputManager* manager);
    bool cacheUsable(const Var& out, const InputManager* manager) const;
    void serveCache(Var& out, const InputManager* manager);
    void dirty();
    void markChanged_();
    PersistentData& persistentData_();
    void setDynamicDefinition(AttributeDefinition* definition);
    void destroyChild(size_t position);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Port> port_;
    std::unique_ptr<Context> context_;
    Var value_;
    NodeBase* node_ = nullptr;
    std::string id_;
    int index_ = -1;
    std::string expressionError_;
    bool isOutput_ = false;
    bool isDirty_ = false;
    bool autoPulls_ = false;
    AttributeAliasState aliasState_ = AttributeAliasState::Inactive;
    Attribute* parent_ = nullptr;
    std::vector<Attribute*> children_;
    OutputFunction outputFunction_;
    ValueConstraint valueConstraint_;
};

// The connection side of one attribute. Every link that makes one attribute depend on another is kept at
// both ends, so destroying an attribute can clear all of them.
class Attribute::Port {
public:
    explicit Port(Attribute* owner);

    void addOutput(Attribute* target);
    void removeOutput(Attribute* target);
    bool hasRelativeInput() const { return input_ || !relativeInputs_.empty(); }
    Attribute* inputAttr() const { return input_; }
    // The attribute actually pulled: the input, or its node's default output for a node-identity input.
    Attribute* inputUsed() const { return inputUsed_; }
    NodeBase* inputNode() const;
    Attribute* inputNodeAttr(const std::string& id) const;
    const AttributeSet& getOutputs() const { return outputs_; }
    const AttributeSet& getRelativeInputs() const { return relativeInputs_; }
    const AttributeSet& getInternalInputs() const { return internalInputs_; }
    void addInternalInput(Attribute* input);
    void addInternalInput(const std::string& id);
    void clearInternalInputs();
    void addNotifier(Attribute* notifier);
    void addDynamicNotifier(Attribute* notifier);
    void clearDynamicNotifiers();

private:
    friend class Attribute;
    friend class Attribute::Visitor;

    void setInput(Attribute* source);
    void clearInput();
    void clearDynamicListeners();
    void unmount();
    void deinit();

    Attribute* owner_;
    AttributeSet notifiers_;
    AttributeSet notified_;
    Attribute* input_ = nullptr;
    Attribute* inputUsed_ = nullptr;
    AttributeSet outputs_;
    AttributeSet relativeInputs_;
    AttributeSet internalInputs_;
    AttributeSet internalListeners_;
    AttributeSet dynamicNotifiers_;
    AttributeSet dynamicListeners_;
};

// The evaluation contexts and nodes an attribute's value depends on: its own requests, set by node code,
// and the requests gathered from its family and everything upstream. A cached value is served only to a
// caller whose context touches none of them.
class Attribute::Context {
public:
    void append(const Context& other);
    void appendAll(const Context& other);
    void clear();
    bool isDependent(const InputManager* manager) const;
    void addNodeRequest(NodeBase* node) { nodeRequests_.insert(node); }
    void clearNodeRequests() { nodeRequests_.clear(); }
    void addContextRequests(const std::set<int>& ids) { contextRequests_.insert(ids.begin(), ids.end()); }
    void clearContextRequests() { contextRequests_.clear(); }
    void setPullOnly() { pullOnly_ = true; }
    bool isPullOnly() const { return pullOnly_; }
    const std::set<int>& getContextRequests() const { return contextRequests_; }
    const std::set<int>& getGatheredContextRequests() const { return gatheredContextRequests_; }
    const std::set<NodeBase*>& getNodeRequests() const { return nodeRequests_; }
    const std::set<NodeBase*>& getGatheredNodeRequests() const { return gatheredNodeRequests_; }

private:
    bool pullOnly_ = false;
    std::set<int> contextRequests_;
    std::set<int> gatheredContextRequests_;
    std::set<NodeBase*> nodeRequests_;
    std::set<NodeBase*> gatheredNodeRequests_;
};

// Walks the dependency structure around one attribute: its family (ancestors and descendants), its
// listeners, what it affects and what affects it, and answers the cycle and timeline questions of a
// connection. Valid while the attribute exists. The transitive walks keep their own work lists, so deep
// chains do not deepen the call stack.
class Attribute::Visitor {
public:
    using Callback = std::function<void(Attribute*)>;

    explicit Visitor(Attribute& attribute);

    void visitParents(const Callback& callback) const;
    void visitChildren(const Callback& callback) const;
    void visitSiblings(const Callback& callback) const;
    void visitSiblingsAndSelf(const Callback& callback) const;
    void visitListeners(const Callback& callback) const;
    void visitAffected(const Callback& callback) const;
    void visitAllAffected(const Callback& callback) const;
    void visitAffecters(const Callback& callback) const;
    void visitAllAffecters(const Callback& callback) const;

    // Whether this attribute depends on the candidate (or is it): feeding the candidate from here would
    // close a cycle.
    bool checkCycle(Attribute* candidate);
    bool checkTimeDependency() const;
    bool checkAffectsTimeline() const;

private:
    Attribute& attribute_;
};

// Advanced by every change of the links between attributes; cached cycle answers are valid only for the
// value they were computed at.
extern std::uint64_t gAttributeLinkGeneration;

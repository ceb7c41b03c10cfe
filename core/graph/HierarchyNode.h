#pragma once

#include <string>
#include <vector>

class NodeBase;

// One node's place in the layer hierarchy: the record of its parent and its child nodes in layer order,
// top first. It only keeps the links consistent; the graph and the scene call the hooks around it.
class HierarchyNode {
public:
    explicit HierarchyNode(NodeBase* node);
    // Leaves its parent's list and detaches its children, so no record is left pointing at it.
    ~HierarchyNode();
    HierarchyNode(const HierarchyNode&) = delete;
    HierarchyNode& operator=(const HierarchyNode&) = delete;

    // True when the links changed; refuses to make the node its own ancestor.
    bool setParentMeta(HierarchyNode* parent);
    // Whether the node is a strict ancestor of this record's node.
    bool hasParent(const NodeBase* node) const;
    // Null at top level (under the graph's root record) and when detached.
    NodeBase* getParent() const;
    std::string getParentId() const;
    NodeBase* getNode() const { return node_; }
    std::string getNodeId() const;
    const std::vector<NodeBase*>& getChildNodes() const { return children_; }
    bool empty() const { return children_.empty(); }
    // Empties the list; the former children keep naming this record as their parent.
    void clear();
    bool reorderChildUnder(NodeBase* child, NodeBase* reference);
    NodeBase* first() const;
    NodeBase* last() const;
    NodeBase* previous() const;
    NodeBase* next() const;

private:
    void addChild(NodeBase* child);
    void removeChild(NodeBase* child);

    NodeBase* node_;
    HierarchyNode* parent_ = nullptr;
    std::vector<NodeBase*> children_;
};

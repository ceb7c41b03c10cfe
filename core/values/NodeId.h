#pragma once

class NodeBase;

// Names a node by reference, without owning it.
struct NodeId {
    NodeBase* node = nullptr;

    // Any two ids count as equal: an id attribute never reports a change of
    // value.
    bool operator==(const NodeId&) const { return true; }
};

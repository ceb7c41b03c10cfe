#pragma once

#include "core/graph/NodeBase.h"

// A point on a composition's timeline: its output "out" is the marker's frame, absolute or at a fraction
// of a frame range.
class TimeMarkerNode : public NodeBase {
public:
    ~TimeMarkerNode() override;
    void setup() override;
    // Not clamped: fractions outside 0..1 place the marker outside the range.
    void calcOut(Var& out, InputManager& manager);
};

// The folder that holds time markers; its "needUpdate" becomes dirty whenever a marker moves, is added
// or is removed.
class TimeMarkerFolder : public NodeBase {
public:
    ~TimeMarkerFolder() override;
    void reconfigure() override;
    void didAddChild(NodeBase* child) override;
    void didRemoveChild(NodeBase* child) override;
};

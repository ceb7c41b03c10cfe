#pragma once

#include "core/nodes/ElementNode.h"

#include <vector>

// Arranges its children in time: it sets each scheduled child's hierarchy offset so that the children
// follow one another by their visible lengths, optionally overlapping, or each start at its own offset,
// counted from the start or from the end frame. Pulling "needUpdate" schedules; pulling "needReset"
// puts every descendant back at its parent's time zero. Both pull themselves when dirty.
class SchedulingGroup : public ElementNode {
public:
    ~SchedulingGroup() override;
    void reconfigure() override;
    void didAddChild(NodeBase* child) override;
    void didRemoveChild(NodeBase* child) override;
    void didReorderChild(NodeBase* child) override;
    void setup() override;

    void calcUpdate(Var& out, InputManager& manager);
    void calcReset(Var& out, InputManager& manager);
    // Whether the group currently schedules this direct child.
    bool controls(NodeBase* node);

private:
    std::vector<NodeBase*> filteredChildren(bool shapesOnly);
    void sortChildren(InputManager& manager, std::vector<NodeBase*>& children);
    void adjustOffsetToChild(double& offset, NodeBase* child);
    void markUpdateDirty();
};

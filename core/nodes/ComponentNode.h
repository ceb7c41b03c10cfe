#pragma once

#include "core/nodes/GroupNode.h"

// A group with two switches that the editor reads; neither changes any geometry.
class ComponentNode : public GroupNode {
public:
    bool editing() const;
    bool showLayerNames() const;
};

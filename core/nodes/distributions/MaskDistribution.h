#pragma once

#include "core/nodes/ElementNode.h"

#include "include/core/SkRefCnt.h"
#include "include/core/SkSurface.h"

// Keeps the points of another distribution that fall inside a mask of shape layers, each added or cut
// out, painted at the resolution of the composition that holds the node.
class maskDistribution : public ElementNode {
public:
    void reconfigure() override;
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);

    // Kept while the composition's resolution stays.
    sk_sp<SkSurface> surface_;
};

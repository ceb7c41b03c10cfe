#pragma once

#include "core/graph/NodeBase.h"

#include <string>

// The node that takes part in the layer hierarchy of a composition, with the states every layer is asked
// for (hidden, locked, enabled, used) and its display name, each one attribute of the node.
class ElementNode : public NodeBase {
public:
    ~ElementNode() override;
    // Clears the attribute cycle-check cache; derived reconfigures run it first.
    void reconfigure() override;

    virtual bool isHiddenByAttr(InputManager& manager) const;
    virtual bool isHiddenByAttr() const;
    virtual bool isHidden() const;
    // Locked by its own "locked" or by that of an element-node ancestor, up to the first ancestor that
    // is not an element node.
    virtual bool isLocked() const;
    virtual bool isUsed(InputManager& manager);
    virtual bool isEnabled() const;

    std::string niceName() const;
    bool showAnimation() const;
    bool showHierarchy() const;
};

#pragma once

#include "core/nodes/ElementNode.h"

// Items in one row, left to right, or one column, top to bottom, inside a padded area: items keep
// their sizes, collapsed items (spacers) share the room left, and each item is aligned across the row
// by its own alignment.
class horizontalLayout : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class verticalLayout : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

#pragma once

#include "core/nodes/LayoutGroupBase.h"

// Places its children in one row or one column inside a box between a minimum and a maximum size: free
// room goes to stretchable spacers, children that do not fit are squeezed together, each child is
// aligned across the layout, and nested layouts get the room that is left.
class LayoutGroup : public LayoutGroupBase {
public:
    void setup() override;
    void calcLayoutSize(Var& out, InputManager& manager);

    void doHorizontalLayout(InputManager& manager, num2<int> maximum, num2<int> minimum, int spacing,
                            num4<int> margins, const std::vector<ShapeNode*>& children,
                            orrery::LayoutDrawData& result);
    void doVerticalLayout(InputManager& manager, num2<int> maximum, num2<int> minimum, int spacing,
                          num4<int> margins, const std::vector<ShapeNode*>& children,
                          orrery::LayoutDrawData& result);
};

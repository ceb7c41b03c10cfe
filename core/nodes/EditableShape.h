#pragma once

#include "core/nodes/ShapeNode.h"

// The shape whose geometry is the point-editable path in "inputPath". While that path is animated by a
// path curve, the shape can draw onion skins: ghosts of itself at the frames before and after the current
// one, in two tints, under the current frame.
class EditableShape : public ShapeNode {
public:
    void setup() override;
    void computePath(Var& out, InputManager& manager);
    // Whether a path animation curve drives "inputPath".
    bool isAnimated() const;
    void paintStyled(ShapeRendering::PaintInfo info) override;

private:
    void paintOnionSkinning(ShapeRendering::PaintInfo info);
    void paintOnionSide(const ShapeRendering::PaintInfo& info, int count, Color color, int direction);
};

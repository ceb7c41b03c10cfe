#pragma once

#include "core/nodes/ShapeNode.h"

// Repeats the connected shapes at the points of the distribution connected to "generator". Each copy
// is evaluated anew under its own Index, Count, Position, TimeOffset, Velocity and ShapeTransform
// contexts, so upstream behaviours and generators can make every copy different; the copy is then placed
// at its point with the per-copy position, rotation, scale and skew, and the whole result runs through
// the shape pipeline.
class duplicatorShape : public ShapeNode {
public:
    void reconfigure() override;
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;
    // Labels each distribution point with its position in the point list.
    void renderDebug(SkCanvas* canvas, const SkMatrix& view) override;

    void calcShape(Var& out, InputManager& in);
    // The index of the copy of this duplicator being evaluated; 0 outside any copy.
    static void calcIndexContext(Var& out, InputManager& in);
};

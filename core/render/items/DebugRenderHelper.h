#pragma once

class SkCanvas;
class SkMatrix;

// The mix-in through which the viewport draws an item's debug overlay: only items whose flag is set
// are asked to draw it.
class DebugRenderHelper {
public:
    virtual void renderDebug(SkCanvas* canvas, const SkMatrix& viewMatrix);
    virtual ~DebugRenderHelper();

    bool hasDebugDraw() const { return debugDraw; }

    bool debugDraw = false;
};

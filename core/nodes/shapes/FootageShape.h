#pragma once

#include "core/nodes/ShapeNode.h"

// The layer of a footage asset: a rectangle of the footage's pixel size centred on the layer's origin, less
// the "shrink" margin on each side. The picture comes from the image shader on "footageShader", which the
// shape's material shows; the size is that of the poster image of the shader's asset.
class footageShape : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& in);
    void calcResolution(Var& out, InputManager& in);
    void calcTimeOffset(Var& out, InputManager& in);
};

#pragma once

#include "core/nodes/ShapeNode.h"

// A diagnostic shape: samples the geometry of the shape on "inputPath", runs a real transform over the
// samples and logs each output value with its signed frequency, amplitude and phase at debug level. Its own
// mesh is left as it was and only passes through the shape pipeline.
class simpleBlendShape : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};

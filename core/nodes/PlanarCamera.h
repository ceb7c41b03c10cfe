#pragma once

#include "core/nodes/DrawableNode.h"
#include "core/values/Color.h"

// The camera layer of a composition. It draws nothing; its output "out" describes the camera (a
// ThreeDTransform) through which the composition views its 3D layers. It is never placed by a transform
// of its own and always counts as 3D.
class PlanarCamera : public DrawableNode {
public:
    void setup() override;
    // Also switched off by its visibility curve at the current time.
    bool isHidden() const override;
    using TransformNode::getTransform;
    SkMatrix getTransform(InputManager& manager) override;
    using TransformNode::globalTransform3d;
    SkM44 globalTransform3d(InputManager& manager) override;
    bool is3D() const override;

    // Output function of "out": position and look-at point with their offsets, the rotation, and zoom;
    // an aimed camera drops its rotation, a free one looks one unit ahead along -z.
    void compute(Var& out, InputManager& manager);
    // The camera has no mesh of its own.
    void calcShape(Var& out, InputManager& manager);

    // z comes back negated, as for the position.
    num3<double> lookAt() const;
    short cameraType() const;
    bool blur() const;
    bool fog() const;
    num2<double> blurRange() const;
    num2<double> fogRange() const;
    double blurAmount() const;
    Color fogColor() const;
};

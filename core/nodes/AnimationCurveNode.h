#pragma once

#include "core/graph/AnimationCurveBase.h"

// The keyframed curve of numbers, as distinct from the path and visibility curves: the class that
// attribute queries look for when they want the curve whose keyframes to edit. It stays abstract
// here: how it samples its keyframes (remoteCompute) is for the curve's own implementation.
class AnimationCurveNode : public AnimationCurveBase {
public:
    bool hasNumericKeys() const override { return true; }
};

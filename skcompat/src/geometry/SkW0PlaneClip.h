#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"

class SkMatrix;

namespace skc {

// Points closer than this to the w = 0 plane would project towards infinity.
constexpr float kW0PlaneDistance = 1.0f / (1 << 14);

// Bounds of the closed polygon pts mapped through a perspective matrix, after clipping it
// in source space to the part where w >= kW0PlaneDistance. Empty when nothing remains.
SkRect perspectiveClippedBounds(const SkMatrix& matrix, const SkPoint pts[], int count);

} // namespace skc

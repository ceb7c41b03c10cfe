#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

namespace skc {

// Colours present, at least one, and a known tile mode.
bool validGradient(const SkColor4f colors[], int count, SkTileMode mode);

// Non-null local matrices must be invertible.
bool validLocalMatrix(const SkMatrix* localMatrix);

// What a gradient of vanishing size draws: nothing for decal, the mean colour when repeating or
// mirroring, the last colour when clamped.
sk_sp<SkShader> makeDegenerateGradient(const SkColor4f colors[], const SkScalar pos[], int count,
                                       SkTileMode mode);

} // namespace skc

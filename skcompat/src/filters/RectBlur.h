#pragma once

#include "include/core/SkBitmap.h"
#include "include/core/SkRect.h"

namespace skc {

// skia's analytic blur of a filled rectangle's coverage, used for rectangles wide and tall enough to
// hold both edges' full fall-off: per axis an edge profile from a cubic approximation of the Gaussian
// integral, the two axes multiplied. Writes an A8 mask over outBounds; false (nothing written) for
// narrower rectangles, which blur like any other shape.
bool blurRectMask(const SkRect& rect, float sigma, SkBitmap* out, SkIRect* outBounds);

} // namespace skc

#pragma once

#include "include/core/SkPath.h"

class SkPaint;
class Stroke;

namespace orrery {
struct Path;

// The filled outline of a stroke whose width follows the stroke's taper profile: one closed contour (or,
// for a contour with nothing to stroke, a round dot) per contour of the path. Width, cap, join and miter
// limit come from the paint; round and square caps both give round ends. A profile of fewer than two
// points describes no taper and gives an empty outline.
SkPath taperedStrokePath(const orrery::Path& path, const Stroke& stroke, const SkPaint& paint);
// Appends the outline of one contour.
void strokeAContour(SkPath& outline, const orrery::Path& contour, const Stroke& stroke, const SkPaint& paint);

} // namespace orrery

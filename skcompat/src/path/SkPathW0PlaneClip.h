#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"

namespace skc {

// Cuts away the parts of path that a perspective matrix would put at or behind the eye (w below
// a small positive limit). Returns false when nothing needs cutting (path is used as is);
// otherwise sets clipped, which is empty when nothing survives.
bool PerspectiveClip(const SkPath& path, const SkMatrix& matrix, SkPath* clipped);

} // namespace skc

#pragma once

#include "core/geometry/Path.h"
#include "include/core/SkPath.h"
#include "core/values/Num.h"

#include <array>
#include <functional>
#include <vector>

namespace orrery {

// Calls the visitor per drawing command with its points (element 0 is a segment's start) and
// the number of meaningful points; a close whose contour does not end at its start is
// preceded by the closing line.
void visitCommands(const orrery::Path& path,
                   std::function<void(SkPath::Verb, const std::array<num2<double>, 4>&, int)> visitor);

// The rebuilding functions below drop conic segments.
Path quadToCubic(const orrery::Path& path);
// Every curve becomes count straight pieces, uniform in the curve parameter.
Path curveToLines(int count, const orrery::Path& path);
// Every curve becomes count cubic pieces, uniform in the curve parameter.
Path curveToCurves(int count, const orrery::Path& path);
// Every curve split into 10 cubics when the path's aspect ratio reaches the threshold.
Path splitLongCurves(int aspectThreshold, const orrery::Path& path);

// Open polylines sampled along each contour at the given arc-length spacing; a spacing of 0
// or less gives a copy of the source.
Path resamplePath(const orrery::Path& path, double spacing);
// Polylines in which pieces longer than the spacing are divided; every curve becomes at least
// two lines. A spacing of 0 or less gives a copy of the source.
Path dividePath(const orrery::Path& path, double spacing);
// Inserts up to maxDivisions points into each segment longer than the spacing.
void subdividePoints(std::vector<num2<double>>& points, int maxDivisions, double spacing, bool closed);

} // namespace orrery

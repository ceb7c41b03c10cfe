#pragma once

#include "core/geometry/Path.h"

// Growing and shrinking the closed contours of a path; open contours pass through unchanged.
namespace orrery {

// Offsets by distance (negative shrinks) with round or square joins. Together, overlapping
// offsets of different contours merge; per contour they stay separate.
Path offsetPath(const Path& path, double distance, bool roundJoins, bool perContour);

// Appends the offset of the source's closed contours, then its open contours, to target, turned
// to run the way the source runs.
void offsetContours(Path& target, const Path& source, double distance, bool roundJoins);

} // namespace orrery

#pragma once

#include "include/core/SkPath.h"
#include "include/core/SkPoint.h"

#include <cstdint>

// Locating path commands near a point, and reshaping a path at two of them: two commands on one
// contour cut it along the chord between them, commands on two contours join those contours.
namespace orrery {

// Indices of a path command; all -1 when nothing was found. Commands are numbered as an iterator
// without forced closing reports them, so the implicit closing line of a contour counts too.
struct ClosestInfo {
    int32_t contour = -1;
    int32_t verb = -1;
    // 0 for the contour's move, 1 for its first segment.
    int32_t verbInContour = -1;
};

// The command whose own points (end point and controls) come nearest; the first wins a tie.
ClosestInfo getClosestPointIndex(const SkPath& path, const SkPoint& point);

// Splits when both lie on one contour (first before second), joins otherwise.
void reshapeSkPath(SkPath& path, ClosestInfo first, ClosestInfo second);

// The stretch between the two commands becomes a contour closed by the chord, and the rest of the
// contour is closed by the chord in its place; other contours follow unchanged.
void splitContours(SkPath& path, ClosestInfo first, ClosestInfo second);

// One open contour: the first selected contour from its selected point, a line, then the second
// from its selected point; other contours follow unchanged.
void joinContours(SkPath& path, ClosestInfo first, ClosestInfo second);

// The contour restarted at the end point of its command index (its move is command 0); a copy
// when the index is 0 or past the contour's segments.
SkPath rotateContour(const SkPath& contour, unsigned index);

} // namespace orrery

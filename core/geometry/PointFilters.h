#pragma once

#include "core/geometry/Path.h"
#include "core/values/Num.h"

#include <vector>

// Clean-up and smoothing of freehand and generated point lists. The filters never leave fewer
// than three points; on a closed list they also compare across the seam.
namespace orrery {

// True when a and b lie strictly closer than distance.
bool isWithinDistance(const num2<double>& a, const num2<double>& b, double distance);

// Drops every point closer than minimumDistance to the point kept before it.
void distanceFilter(std::vector<num2<double>>& points, float minimumDistance, bool closed);

// Drops points where the outline turns by less than the angle (degrees), either way: a point
// where it doubles back goes as well.
void colinearFilter(std::vector<num2<double>>& points, float angle, bool closed);

// A cubic B-spline with the points as its control polygon; where the interior angle at a point is
// below cornerAngle (degrees, 0 for none) the curve passes through that point.
Path pointsToBezierPath(const std::vector<num2<double>>& points, bool closed, double cornerAngle);

double areaTriangle(const num2<double>& a, const num2<double>& b, const num2<double>& c);

} // namespace orrery

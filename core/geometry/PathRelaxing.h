#pragma once

#include "core/geometry/Path.h"
#include "core/values/Num.h"

#include <cstddef>
#include <vector>

// Point-moving passes over a whole path, read as polylines of its stored points (curve controls
// included) and rebuilt from straight lines.
namespace orrery {

// Pushes every point by step away from the points within distance, pass after pass, until no
// point moves or the iterations run out. All contours become one polyline.
void relaxPath(Path& path, int iterations, double distance, double step);

// Pulls every point of each contour towards the midpoint of its neighbours; every contour comes
// back closed, also an open one.
void smoothPath(Path& path, int iterations, double strength);

// Where point k moves in one relaxing step.
num2<double> relaxStep(const std::vector<num2<double>>& points, size_t k, double step, double distance);

bool isWithinDistanceInclusive(const num2<double>& a, const num2<double>& b, double distance);

} // namespace orrery

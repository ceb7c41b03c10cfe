#pragma once

#include "core/geometry/Path.h"
#include "core/values/Num.h"

#include <vector>

// Normals of polylines and paths: the direction turned a quarter to the right in a y-up frame.
namespace orrery {

num2<double> getNormal(const num2<double>& a, const num2<double>& b);

// One normal per stored point, control points included (conics add none). Where segments meet
// their normals are averaged, not renormalised, so a corner's normal is shorter than 1.
std::vector<num2<double>> getNormals(const Path& path);

// The normal at one stored point of a path read as a single polyline; at a corner the unit
// bisector of the two segments.
num2<double> normalForIndex(const Path& path, int index);

} // namespace orrery

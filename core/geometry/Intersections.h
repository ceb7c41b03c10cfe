#pragma once

#include "core/geometry/Bezier.h"
#include "core/geometry/Line2D.h"
#include "core/geometry/Path.h"
#include "core/geometry/Rect.h"
#include "core/values/Num.h"

#include <optional>
#include <vector>

namespace orrery {

// Crossing of the two segments (a crossing within 2^-24 outside a segment's box counts).
std::optional<num2<double>> findIntersection(const Line2D& a, const Line2D& b);
// Crossing of the two infinite lines; none when they are parallel or degenerate.
std::optional<num2<double>> findIntersectionInfinite(const Line2D& a, const Line2D& b);

// These append to out and never clear it.
void findIntersections(std::vector<num2<double>>& out, const Bezier& curve, const Line2D& line);
void findIntersections(std::vector<num2<double>>& out, const Bezier& curve, const orrery::Rect& rect);
void findIntersections(std::vector<num2<double>>& out, const orrery::Path& path, const Line2D& line);
// The points lie on curve.
void findIntersections(std::vector<num2<double>>& out, const orrery::Path& path, const Bezier& curve);
void findIntersections(std::vector<num2<double>>& out, const orrery::Path& path, const orrery::Path& other);
// Crossings of two cubics as points of a, by bounding-box subdivision; duplicates are kept.
void findCurveIntersections(std::vector<num2<double>>& out, const Bezier& a, const Bezier& b);

// Real roots of a*t^3 + b*t^2 + c*t + d, neither sorted nor deduplicated.
std::vector<double> realCubicRoots(double a, double b, double c, double d);
// Parameters in [0, 1] where the cubic crosses the infinite line.
std::vector<double> lineCrossingParameters(const Bezier& curve, const Line2D& line);

} // namespace orrery

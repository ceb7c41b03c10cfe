#pragma once

#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"
#include "core/values/Num.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Fits chains of cubic Beziers to digitised points (a freehand stroke) so that no point lies
// farther than the error from the curve. The curve passes through every break point and each
// stretch between breaks is fitted on its own, after Schneider's method for digitised curves.
namespace orrery {

// The points, then ascending indices of the break points among them.
using PointsAndBreaks = std::pair<std::vector<num2<double>>, std::vector<size_t>>;

// Appends the fitted curve to target. On a non-empty target the curve continues from its current
// point, and a given start tangent replaces the direction the first break's neighbours give.
void getPolyBezier(Path& target, const PointsAndBreaks& input, double error, bool closed, bool defaultHandles,
                   std::optional<double> closeDistance, std::optional<num2<double>> startTangent);

// Fits the stretch of the stroke outside the close zone around its first point (closeDistance, 20
// when not given) and closes it with one smooth cubic.
void getClosedPolyBezier(Path& target, const PointsAndBreaks& input, double error, bool defaultHandles,
                         std::optional<double> closeDistance);

// Fits one piece between fixed end tangents; t2 points back into the piece.
void fitCubic(std::vector<Bezier>& out, const std::vector<num2<double>>& points, num2<double> t1,
              num2<double> t2, double error, bool defaultHandles);

// One unit tangent per break, all pointing forward along the stroke.
std::vector<num2<double>> getTangents(const PointsAndBreaks& input);

// The central-difference tangent at an inner point; (1, 0) at either end.
num2<double> computeTangent(const std::vector<num2<double>>& points, size_t index);

// The four control points of the least-squares fit along the given tangents.
std::vector<num2<double>> generateBezier(const std::vector<num2<double>>& points,
                                         const std::vector<double>& parameters, num2<double> t1,
                                         num2<double> t2, bool defaultHandles);

// One Newton step towards the parameter of the curve point nearest to point; unclamped.
double newtonRaphsonRootFind(const std::vector<num2<double>>& controls, num2<double> point, double parameter);

// De Casteljau evaluation for any number of control points; (0, 0) for none.
num2<double> bezierPoint(const std::vector<num2<double>>& polygon, double t);

// Parameters from 0 to 1 in proportion to the distance along the polyline.
std::vector<double> chordLengthParameterize(const std::vector<num2<double>>& points);

// The largest distance of an inner point from the curve, and that point's index.
std::pair<double, size_t> computeMaxError(const std::vector<num2<double>>& points,
                                          const std::vector<num2<double>>& controls,
                                          const std::vector<double>& parameters);

std::vector<double> reparameterize(const std::vector<num2<double>>& points,
                                   const std::vector<double>& parameters,
                                   const std::vector<num2<double>>& controls);

// The handle lengths along t1 and t2; short or negative ones fall back one at a time, to a third
// of the chord with default handles and to zero without.
std::pair<double, double> computeHandleLengths(const std::vector<num2<double>>& points,
                                               const std::vector<double>& parameters, num2<double> t1,
                                               num2<double> t2, bool defaultHandles);

} // namespace orrery

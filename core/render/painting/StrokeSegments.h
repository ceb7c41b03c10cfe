#pragma once

#include "core/values/Num.h"
#include "include/core/SkPath.h"

#include <array>
#include <utility>
#include <vector>

// Measuring lines and cubics and cutting them at fractions of their length, for strokes whose width
// follows a profile along the path. All arithmetic in double precision.
namespace orrery {

// A measured line (two points) or cubic (start, two controls, end).
struct StrokeSegment {
    double length = 0.0;
    std::vector<num2<double>> points;
};

// Segments in order with the sum of their lengths.
struct SegmentRun {
    double length = 0.0;
    std::vector<StrokeSegment> segments;
};

// One accepted piece of a cubic: its length and the parameter span it covers, in parameter order.
using LengthTable = std::vector<std::pair<double, double>>;

using CubicPoints = std::array<num2<double>, 4>;

// The relative flatness tolerance of every length estimate of a stroke.
constexpr double kStrokeLengthTolerance = 0.05;

// Cubics and lines are measured, every other verb is 0 long; so is a segment with a point that is not
// finite.
double segmentLength(SkPath::Verb verb, const std::array<num2<double>, 4>& points);
// Cut in halves until a piece is flat within the tolerance, at least four pieces.
double cubicLength(const CubicPoints& points, double tolerance, int depth);
// The same measure, appending the accepted pieces (span at most a quarter) to the table.
double buildLengthTable(const CubicPoints& points, double tolerance, double span, LengthTable& table);
// The parameter at which the cubic reaches the fraction of its measured length.
double parameterAtFraction(const CubicPoints& points, double fraction, double tolerance);
// De Casteljau: out receives 2n - 1 points, the first part in slots 0 to n - 1 and the second in n - 1
// to 2n - 2.
void splitAtParameter(const num2<double>* points, int n, double t, num2<double>* out);
// The two parts at the fraction of the measured length, their lengths the proportional shares.
std::pair<StrokeSegment, StrokeSegment> splitSegment(const StrokeSegment& segment, double fraction);
// The run cut at each position (fractions of its length, in order): one run per position more. A cut at
// or before the current point starts an empty run; one at or beyond the end never starts its run.
std::vector<SegmentRun> splitIntoRuns(const SegmentRun& run, const std::vector<double>& positions);

} // namespace orrery

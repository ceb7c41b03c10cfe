#pragma once

class PointData;
class SkContourMeasure;

namespace orrery {
struct Path;
class PathMeasure;
} // namespace orrery

namespace distributions {

// The path distribution's inputs as they stand for one outline; length is a fraction, not percent.
struct PathSettings {
    int count = 0;
    double travel = 0.0;
    bool flip = false;
    double length = 1.0;
    bool rotations = false;
    double offset = 0.0;
    short mode = 0;
};

// The fraction of the outline between neighbouring points: an open outline puts its last point on
// its far end unless excludeEnd spaces it like a closed one.
double pathStep(const PathSettings& settings, bool excludeEnd, const orrery::Path& path);

// Appends count points at fractions of the whole measured path.
void placeAlongPath(PointData& points, orrery::PathMeasure& measure, const PathSettings& settings,
                    double step);

// From this many points on, a contour's points are computed in parallel.
constexpr int kParallelContourPoints = 3001;

// Appends count points at distances along one contour, measured in single precision. From parallelFrom
// points on they are computed in parallel, each into its own pre-sized entry.
void placeAlongContour(PointData& points, const SkContourMeasure& contour, const PathSettings& settings,
                       double step, int parallelFrom = kParallelContourPoints);

} // namespace distributions

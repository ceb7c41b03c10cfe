#pragma once

#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"
#include "core/values/Num.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orrery {

// Arc-length measurement of one path by fractions ("percents") from 0 to 1 of the whole
// length; the contours follow one another in path order. Conic segments are not measured.
// Queries fill caches, so a measure belongs to one thread at a time.
class PathMeasure {
public:
    struct Segment : Bezier {
        double length = 0.0;
        int32_t verbIndex = 0;
        int32_t degree = 0;
        double startPercent = 0.0;
        double endPercent = 0.0;
    };

    struct ClosestPointInfo {
        num2<double> point{0.0, 0.0};
        num2<double> normal{0.0, 0.0};
        num2<double> tangent{0.0, 0.0};
        double percent = 0.0;
    };

    explicit PathMeasure(const orrery::Path& source);

    double length();
    double percentAtLength(double length);
    num2<double> pointAtPercent(double percent);
    num2<double> tangentAtPercent(double percent);
    // Degrees in [0, 360); 90 points along +y.
    double angleAtPercent(double percent);
    // The pointer stays valid for the measure's life.
    std::pair<Segment*, double> segmentAtPercent(double percent);
    ClosestPointInfo findClosestPoint(const num2<double>& point, double minPercent);

private:
    struct SegmentBox {
        SkRect rect;
        int32_t index = 0;
    };

    void calculateTotalLength();
    void calculateSegments();
    std::pair<int, double> segmentIdxAndTAtT(double percent);
    void populateBoundingBoxes();

    float totalLength = 0.0f;
    SkPath path;
    bool totalLengthValid = false;
    std::vector<Segment> segments;
    bool segmentsValid = false;
    std::vector<SegmentBox> segmentBoxes;
};

} // namespace orrery

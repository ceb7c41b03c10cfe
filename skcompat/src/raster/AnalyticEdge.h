#pragma once

#include "include/core/SkPoint.h"
#include "src/raster/FixedPoint.h"

#include <cstdint>

namespace skc {

// The forward-differencing state of a quadratic or cubic edge that is stepped into line segments as
// the scan reaches them, as skia's analytic edges step their curves.
struct CurveStepper {
    bool cubic = false;
    // Segments left: counts down to 0 (quads) or up to 0 from below (cubics).
    int count = 0;
    int shift = 0;  // quads: step shift; cubics: second-difference shift
    int dShift = 0; // cubics: first-difference shift
    Fixed x = 0, y = 0;
    Fixed dx = 0, dy = 0, ddx = 0, ddy = 0, dddx = 0, dddy = 0;
    Fixed lastX = 0, lastY = 0;
    // Where the current segment starts (snapped).
    Fixed snappedX = 0, snappedY = 0;
};

// One edge of a path as skia's analytic anti-aliasing sees it: y snapped to quarter pixels, x and the
// slope in 16.16, walked down from upperY to lowerY. Curves are one edge whose line segment moves on
// when the walk passes its end (curve indexes the stepper in the edge list's curve storage).
struct AnalyticEdge {
    Fixed x = 0;  // at y
    Fixed dx = 0; // slope: change of x per unit of y
    Fixed y = 0;
    Fixed upperX = 0, upperY = 0, lowerY = 0;
    // |dy / dx|, kFixedMax for vertical edges: how tall the triangle an edge cuts from a pixel is.
    Fixed dy = 0;
    int32_t curve = -1;
    int8_t winding = 1;

    // Moves x to y along the segment; an exact step of one row adds the slope.
    void goY(Fixed newY) {
        if (newY == y + kFixed1) {
            x += dx;
            y = newY;
        } else if (newY != y) {
            x = upperX + fixedMul(dx, newY - upperY);
            y = newY;
        }
    }
    // A step of a whole, half or quarter row (shift 0, 1 or 2).
    void goY(Fixed newY, int shift) {
        y = newY;
        x += dx >> shift;
    }

    // The segment from (x0, y0) to (x1, y1) with the given slope, y0 <= y1 (else they swap and the
    // winding flips). False when it has no height.
    bool setSegment(Fixed x0, Fixed y0, Fixed x1, Fixed y1, Fixed slope);
};

// Edge set-up from device points, as skia's: end points truncated to 1/256 pixel, y rounded to a quarter.
// False when the line has no height at that precision.
bool setLineEdge(AnalyticEdge& edge, SkPoint p0, SkPoint p1);

// y-monotonic curves. False when they have no height; otherwise the edge holds the first segment.
bool setQuadEdge(AnalyticEdge& edge, CurveStepper& stepper, const SkPoint pts[3]);
bool setCubicEdge(AnalyticEdge& edge, CurveStepper& stepper, const SkPoint pts[4]);

// Moves the edge on to the curve's next segment with height; false when the curve is done.
// continuous: the next segment starts where the walk left this one (edge.x at edge.y) rather than at
// its stepped vertex, as skia's general walk keeps its edge list sorted.
bool nextCurveSegment(AnalyticEdge& edge, CurveStepper& stepper, bool continuous);

// Whether a curve's steps change slowly enough that the convex walk may run its current segment on
// to the next whole row.
bool curveIsSmooth(const CurveStepper& stepper);

} // namespace skc

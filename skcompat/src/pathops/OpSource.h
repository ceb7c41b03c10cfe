#pragma once

#include "include/core/SkPath.h"

#include <polyclipping/clipper.hpp>

#include <vector>

namespace skc {

// One drawing command of an operand, kept so output runs can be rebuilt as exact curves.
struct OpSegment {
    SkPath::Verb verb = SkPath::kLine_Verb;
    SkPoint pts[4] = {};
    SkScalar weight = 1;

    SkPoint eval(double t) const;
    // Appends the part between parameters t0 and t1 (t0 > t1 runs backwards), ending at
    // end when given (a point the caller found more precisely).
    void appendRange(SkPath* dst, double t0, double t1, const SkPoint* end = nullptr) const;
};

// Where an output edge lies on the operands: a segment and the parameters of its ends.
struct OpEdgeHit {
    int segment = -1;
    double t0 = 0;
    double t1 = 0;
};

// Flattens operands to Clipper polygons at an integer scale and answers which source
// segment, at which parameters, an output edge came from.
class OpSource {
public:
    // scale maps path units to integers; tolerance bounds the flattening error in path units.
    OpSource(double scale, double tolerance);

    // Flattened closed polygons of every contour of path (open contours are closed).
    ClipperLib::Paths add(const SkPath& path);

    // Call once after the last add and before findEdge.
    void buildIndex();

    // The source flat edge containing both a and b, preferring segment prefer.
    bool findEdge(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, int prefer,
                  OpEdgeHit* hit) const;

    const OpSegment& segment(int index) const { return fSegments[index]; }
    SkPoint toPoint(const ClipperLib::IntPoint& p) const;
    double scale() const { return fScale; }
    double tolerance() const { return fTolerance; }

private:
    struct FlatEdge {
        ClipperLib::IntPoint p;
        ClipperLib::IntPoint q;
        int segment;
        double t0;
        double t1;
    };

    bool onEdge(const FlatEdge& e, const ClipperLib::IntPoint& v, double* t) const;
    int cellOf(double x, double y) const;

    double fScale;
    double fTolerance;
    std::vector<OpSegment> fSegments;
    std::vector<FlatEdge> fEdges;

    // A uniform grid over the edges: fCellStart[c]..fCellStart[c + 1] index fCellEdges.
    double fMinX = 0, fMinY = 0, fCellSize = 1;
    int fCellsX = 1, fCellsY = 1;
    std::vector<int> fCellStart;
    std::vector<int> fCellEdges;
};

} // namespace skc

#pragma once

#include "core/geometry/Poly.h"
#include "core/geometry/Rect.h"
#include "core/values/Num.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class PointData;

namespace orrery {

// The engine's path value: one skia path with operations that take and return doubles.
// Points are stored in single precision, so values come back only to float precision.
struct Path {
    Path() = default;
    Path(const SkPath& source) : path(source) {}

    void moveTo(const num2<double>& p);
    void lineTo(const num2<double>& p);
    void quadTo(const num2<double>& c, const num2<double>& p);
    void cubicTo(const num2<double>& c1, const num2<double>& c2, const num2<double>& p);
    void arcTo(const num2<double>& p1, const num2<double>& p2, double radius);
    void close();
    void addPolygon(std::vector<num2<double>>& points);
    // Corners are taken as given (not sorted).
    void addRect(const num2<double>& a, const num2<double>& b);
    void addRect(double x1, double y1, double x2, double y2);
    void addRect(orrery::Rect r);
    void addScreenRect(double x, double y, double w, double h);
    void addScreenRect(num2<double> position, num2<double> size);
    // With half set only the side of x <= centre.x (for positive radii), closed by the diameter.
    void addEllipse(num2<double> centre, num2<double> radii, bool half);
    void addEllipseBBox(const num2<double>& a, const num2<double>& b);
    void addEllipseBBox(double x1, double y1, double x2, double y2);
    // The radii are used as given, not clamped to half the size.
    void addRoundedRect(double x1, double y1, double x2, double y2, double rx, double ry);
    void append(const Path& other);
    void extend(const Path& other);
    void incReserve(size_t n);
    void clear();
    void setPathFromPoints(const std::vector<num2<double>>& points);
    void setPathFromPoints(const std::deque<num2<double>>& points);

    bool empty() const;
    int verbCount() const;
    SkPath::Verb verbAt(int i) const;
    int pointCount() const;
    num2<double> pointAt(int i) const;
    bool isClosed() const;
    SkPathFillType fillRule() const;
    bool contains(const num2<double>& p) const;
    SkPathDirection direction() const;
    orrery::Rect boundingRect() const;
    orrery::Rect boundingRect(const SkMatrix& m) const;
    orrery::Rect controlPointRect() const;
    // True when the outlines cross or one lies inside the other.
    bool intersects(const Path& other) const;
    void getPoints(std::vector<num2<double>>& out, size_t max) const;
    Path reversed() const;
    Path slice(int start, int end, bool open) const;

    // Each contour flattened; a single-point contour gives nothing and conics are skipped.
    std::vector<orrery::Poly> toSubpathPolys() const;
    std::vector<std::vector<num2<double>>> toSubpathPolygons() const;
    // Contours whose boxes overlap are chained into one ring; with closeRings each member is
    // closed on itself and tied back to the ring's start, ready for an even-odd triangulator.
    std::vector<std::vector<num2<double>>> toFillPolygons(bool closeRings) const;
    // Signed areas of the fill polygons summed, then made positive.
    double fastArea() const;

    // Boolean operations give an empty path when skia cannot produce a result.
    Path intersected(const Path& other) const;
    Path united(const Path& other) const;
    Path differenced(const Path& other) const;
    Path simplified() const;
    Path asWinding() const;

    // Appends to the points' positions the centres of the square cells, cellSize wide, that lie inside
    // the path, column by column; nothing for a cell below 1. The grid covers the bounding rectangle from
    // its top-left corner or, with useSize, a rectangle of that size centred on the origin; the counts of
    // columns and rows are the covered extent over the cell, rounded. (Implemented beside PointData.)
    void fillGridPoints(double cellSize, bool useSize, num2<int> size, PointData& points) const;

    void setPoint(int i, const num2<double>& p);
    void setFillRule(SkPathFillType rule);
    void transform(const SkMatrix& m);
    void perspectiveTransform(const SkMatrix& m, SkApplyPerspectiveClip clip);

    SkPath path;
};

void translate(orrery::Path& path, const num2<double>& offset);

// Hands every non-empty contour over as a path of its own; conic segments are dropped.
void visitContours(const orrery::Path& path, const std::function<void(orrery::Path&&)>& visitor);

// Appends one command given in iterator layout: element 0 is the segment's start point.
void addToPath(orrery::Path& path, SkPath::Verb verb, const std::array<num2<double>, 4>& points);

} // namespace orrery

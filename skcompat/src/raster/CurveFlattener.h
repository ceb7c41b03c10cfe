#pragma once

#include "geometry/SkGeometry.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"

#include <vector>

namespace skc {

struct DevicePoint {
    double x;
    double y;
};

// Turns path curves into polylines in double precision. Pieces whose control points all lie outside
// `cull` become their chord (enough for winding, invisible for hairlines) instead of being subdivided,
// so a huge curve costs only the pieces that cross the visible area.
class CurveFlattener {
public:
    // tolerance: the largest distance, in pixels, between a curve and its polyline.
    CurveFlattener(const SkRect& cull, double tolerance);

    // Append the points after the first: the polyline runs from pts[0] to the last point appended.
    void addQuad(const SkPoint pts[3], std::vector<DevicePoint>& out);
    void addConic(const SkPoint pts[3], SkScalar weight, std::vector<DevicePoint>& out);
    void addCubic(const SkPoint pts[4], std::vector<DevicePoint>& out);

private:
    bool outside(const DevicePoint* pts, int count) const;

    struct Quad {
        DevicePoint p[3];
        int depth;
    };
    struct Cubic {
        DevicePoint p[4];
        int depth;
    };

    double fLeft, fTop, fRight, fBottom;
    double fTolerance;
    std::vector<Quad> fQuadStack;
    std::vector<Cubic> fCubicStack;
    SkAutoConicToQuads fConicQuads;
};

} // namespace skc

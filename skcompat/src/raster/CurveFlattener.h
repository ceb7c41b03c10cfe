#pragma once

#include "include/core/SkPath.h"
#include "include/core/SkRect.h"
#include "src/geometry/SkGeometry.h"

#include <vector>

namespace skc {

struct DevicePoint {
    double x;
    double y;
};

// Turns path curves too far out for fixed point into polylines in double precision. Pieces whose control
// points all lie outside `cull` become their chord (enough for winding) instead of being subdivided, so a
// huge curve costs only the pieces that cross the visible area.
class CurveFlattener {
public:
    // precision: the units per pixel in which bends are counted (2^n steps cover a bend of under about
    // 4^n units). Flatteners are meant to be kept and reset, so their buffers are reused.
    void reset(const SkRect& cull, double precision);

    // Append the points after the first: the polyline runs from pts[0] to the last point appended.
    void addQuad(const SkPoint pts[3], std::vector<DevicePoint>& out);
    void addConic(const SkPoint pts[3], SkScalar weight, std::vector<DevicePoint>& out);
    void addCubic(const SkPoint pts[4], std::vector<DevicePoint>& out);

private:
    struct Quad {
        DevicePoint p[3];
        int depth;
    };
    struct Cubic {
        DevicePoint p[4];
        int depth;
    };

    void flattenQuad(const SkPoint pts[3], std::vector<DevicePoint>& out);
    void flattenCubic(const SkPoint pts[4], std::vector<DevicePoint>& out);
    bool outside(const DevicePoint* pts, int count) const;
    // True when the piece is small enough to be stepped evenly.
    bool smallEnough(const DevicePoint* pts, int count) const;

    double fLeft = 0, fTop = 0, fRight = 0, fBottom = 0;
    double fPrecision = 0;
    std::vector<Quad> fQuadStack;
    std::vector<Cubic> fCubicStack;
    SkAutoConicToQuads fConicQuads;
};

} // namespace skc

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
    enum class Steps {
        // As skia's fills step curves: conics become quads within a quarter pixel; quads and cubics are
        // cut where they turn vertically, and each piece takes a power-of-two count of equal steps in t
        // from its bend, so the polygon is about as fine as skia's.
        kFill,
        // As skia's hairlines step curves: a power-of-two count of equal steps in t that brings the bend
        // under about a pixel for quads and an eighth of a pixel for cubics.
        kHairline,
    };

    // precision: for kFill, the units per pixel in which bends are counted (2^n steps cover a bend of
    // under about 4^n units). Flatteners are meant to be kept and reset, so their buffers are reused.
    void reset(const SkRect& cull, Steps steps, double precision);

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
    Steps fSteps = Steps::kFill;
    double fPrecision = 0;
    std::vector<Quad> fQuadStack;
    std::vector<Cubic> fCubicStack;
    SkAutoConicToQuads fConicQuads;
};

} // namespace skc

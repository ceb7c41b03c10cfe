#pragma once

#include "include/core/SkRect.h"
#include "src/geometry/SkGeometry.h"
#include "src/raster/AnalyticEdge.h"
#include "src/raster/EdgeClipper.h"

#include <vector>

class SkPath;

namespace skc {

// The edges of a device-space path for the analytic scan converter, every contour closed, curves cut
// where their y turns. When the path is not inside the clip, its edges are first clipped as skia's edge
// clipper does (see EdgeClipper). Keep one per thread: its storage is reused.
class AnalyticEdgeList final : private EdgeClipSink {
public:
    // cullRight: edges right of the clip may be dropped (not so for the convex walk, which needs both
    // sides of the path).
    void build(const SkPath& path, const SkIRect& clip, bool clipEdges, bool cullRight);

    std::vector<AnalyticEdge>& edges() { return fEdges; }
    CurveStepper& curve(const AnalyticEdge& edge) { return fCurves[static_cast<size_t>(edge.curve)]; }

private:
    void line(SkPoint a, SkPoint b) override;
    void quad(const SkPoint pts[3]) override;
    void cubic(const SkPoint pts[4]) override;
    // Merges a vertical line into the vertical line added just before it at the same x, as skia does:
    // lines continuing each other join, opposite lines cancel where they overlap. False when they
    // cannot be merged.
    bool combineVertical(const AnalyticEdge& edge, AnalyticEdge& last);

    std::vector<AnalyticEdge> fEdges;
    std::vector<CurveStepper> fCurves;
    SkAutoConicToQuads fConicQuads;
};

} // namespace skc

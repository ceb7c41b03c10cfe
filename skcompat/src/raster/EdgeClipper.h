#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"

namespace skc {

// Receives the pieces of a clipped path edge, in the edge's own direction.
class EdgeClipSink {
public:
    virtual ~EdgeClipSink() = default;
    virtual void line(SkPoint a, SkPoint b) = 0;
    virtual void quad(const SkPoint pts[3]) = 0;
    virtual void cubic(const SkPoint pts[4]) = 0;
};

// Clips lines and curves to a rectangle as skia's edge clipper does before scan conversion: parts
// above and below vanish; curves are cut into pieces monotonic in x and y and chopped where they cross
// the clip; parts beside the clip become vertical lines on its side (those to the right are dropped
// when cullRight is set, as they cannot change a pixel of the clip).
class EdgeClipper {
public:
    EdgeClipper(const SkRect& clip, bool cullRight, EdgeClipSink& sink)
        : fClip(clip), fCullRight(cullRight), fSink(sink) {}

    void clipLine(SkPoint a, SkPoint b);
    void clipQuad(const SkPoint pts[3]);
    void clipCubic(const SkPoint pts[4]);

private:
    void clipMonoQuad(const SkPoint pts[3]);
    void clipMonoCubic(const SkPoint pts[4]);
    void verticalLine(float x, float y0, float y1, bool reverse);
    void emitQuad(const SkPoint pts[3], bool reverse);
    void emitCubic(const SkPoint pts[4], bool reverse);

    SkRect fClip;
    bool fCullRight;
    EdgeClipSink& fSink;
};

} // namespace skc

#pragma once

#include "include/core/SkCanvas.h"

class SkSurface;
class SkSurfaceProps;

namespace skc {

// What a canvas draws onto (raster pixels, an SVG document), as skia's canvas draws through its
// devices. The canvas keeps the matrix; a device keeps the clip and layers of each save level and
// turns draw calls, whose geometry comes in local coordinates with the matrix of the call, into
// its output.
class Device {
public:
    virtual ~Device() = default;

    // Size and colour of the output; devices without pixels have an unknown colour type.
    virtual SkImageInfo imageInfo() const = 0;
    // A new surface for drawings that end up on this device; null where none fits.
    virtual sk_sp<SkSurface> makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) = 0;
    // Copies base pixels from (srcX, srcY); false for devices without pixels.
    virtual bool readPixels(const SkPixmap& dst, int srcX, int srcY) = 0;

    virtual void save() = 0;
    virtual void saveLayer(const SkCanvas::SaveLayerRec& rec, const SkMatrix& ctm) = 0;
    // Pops the level of the last save or saveLayer (never the first), compositing its layer.
    virtual void restore() = 0;

    virtual void clipRect(const SkRect& rect, SkClipOp op, bool antiAlias, const SkMatrix& ctm) = 0;
    virtual void clipPath(const SkPath& path, SkClipOp op, bool antiAlias, const SkMatrix& ctm) = 0;
    // Bounds of the current clip in device pixels; empty when nothing can be drawn.
    virtual SkIRect clipBounds() const = 0;

    virtual void drawPaint(const SkPaint& paint, const SkMatrix& ctm) = 0;
    virtual void drawRect(const SkRect& rect, const SkPaint& paint, const SkMatrix& ctm) = 0;
    virtual void drawPath(const SkPath& path, const SkPaint& paint, const SkMatrix& ctm) = 0;
    virtual void drawPoints(SkCanvas::PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint,
                            const SkMatrix& ctm) = 0;
    // src lies inside the image and neither rectangle is empty.
    virtual void drawImageRect(const SkImage& image, const SkRect& src, const SkRect& dst,
                               const SkSamplingOptions& sampling, const SkPaint& paint,
                               SkCanvas::SrcRectConstraint constraint, const SkMatrix& ctm) = 0;
    virtual void drawVertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint,
                              const SkMatrix& ctm) = 0;

    // Hands what was drawn on to where it is shown (GPU framebuffers); raster devices are always done.
    virtual void flush() {}
};

} // namespace skc

#pragma once

#include "src/canvas/CanvasState.h"
#include "src/canvas/Device.h"

namespace skc {

// Draws into raster pixels (a bitmap the device shares) with the scan converter and the pipeline.
class RasterDevice : public Device {
public:
    explicit RasterDevice(const SkBitmap& bitmap) : fState(bitmap) {}

    SkImageInfo imageInfo() const override { return fState.base().info(); }
    sk_sp<SkSurface> makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) override;
    bool readPixels(const SkPixmap& dst, int srcX, int srcY) override;

    void save() override { fState.save(); }
    void saveLayer(const SkCanvas::SaveLayerRec& rec, const SkMatrix& ctm) override;
    void restore() override { fState.restore(); }

    void clipRect(const SkRect& rect, SkClipOp op, bool antiAlias, const SkMatrix& ctm) override;
    void clipPath(const SkPath& path, SkClipOp op, bool antiAlias, const SkMatrix& ctm) override;
    SkIRect clipBounds() const override;

    void drawPaint(const SkPaint& paint, const SkMatrix& ctm) override;
    void drawRect(const SkRect& rect, const SkPaint& paint, const SkMatrix& ctm) override;
    void drawPath(const SkPath& path, const SkPaint& paint, const SkMatrix& ctm) override;
    void drawPoints(SkCanvas::PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint,
                    const SkMatrix& ctm) override;
    void drawImageRect(const SkImage& image, const SkRect& src, const SkRect& dst,
                       const SkSamplingOptions& sampling, const SkPaint& paint,
                       SkCanvas::SrcRectConstraint constraint, const SkMatrix& ctm) override;
    void drawVertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint,
                      const SkMatrix& ctm) override;

private:
    CanvasState fState;
};

} // namespace skc

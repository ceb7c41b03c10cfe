#pragma once

#include "include/core/SkBitmap.h"
#include "src/canvas/Device.h"
#include "src/canvas/RasterDevice.h"
#include "src/svg/SvgWriter.h"

#include <memory>
#include <string>
#include <vector>

class SkWStream;

namespace skc {

// Draws into an SVG document: shapes as paths with fills, strokes, gradients, transforms and clips,
// alpha layers as groups, images as embedded PNGs. What SVG cannot express is drawn into pixels by a
// raster device over the clip and embedded as a PNG.
class SvgDevice final : public Device {
public:
    SvgDevice(const SkRect& bounds, SkWStream* stream, uint32_t flags);
    // Closes the document.
    ~SvgDevice() override;

    SkImageInfo imageInfo() const override;
    sk_sp<SkSurface> makeSurface(const SkImageInfo&, const SkSurfaceProps*) override;
    bool readPixels(const SkPixmap&, int, int) override { return false; }

    void save() override;
    void saveLayer(const SkCanvas::SaveLayerRec& rec, const SkMatrix& ctm) override;
    void restore() override;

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
    // A clip applied to every draw: a clip path (intersections) or a mask (differences).
    struct Clip {
        std::string attribute;
        std::string id;
    };
    struct Level {
        std::vector<Clip> clips;
        SkIRect bounds;
        // Groups this level's layer opened, closed when it is restored.
        int groups = 0;
        // This level's layer is drawn into pixels.
        bool startedCapture = false;
    };
    // Pixels that take what SVG cannot express, over part of the device.
    struct Capture {
        SkBitmap bitmap;
        SkIPoint origin;
        std::unique_ptr<RasterDevice> device;
    };

    Level& top() { return fLevels.back(); }
    const Level& top() const { return fLevels.back(); }
    std::string nextId(const char* prefix) { return prefix + std::to_string(++fIds); }

    // The capture's matrix for ctm: device pixels from the capture's origin.
    SkMatrix captureMatrix(const SkMatrix& ctm) const;
    void beginCapture();
    void endCapture();
    // Draws with the raster device into pixels embedded where they land.
    template <typename Draw> void drawAsImage(const SkMatrix& ctm, Draw draw);

    void openClips();
    void closeClips();
    void addClip(const SkPath& path, SkClipOp op, bool antiAlias, const SkMatrix& ctm);

    // Whether SVG can draw with paint (and ctm); else the draw is embedded as pixels.
    bool expressible(const SkPaint& paint, const SkMatrix& ctm) const;
    void writePath(const SkPath& path, const SkPaint& paint, const SkMatrix& ctm);
    // Defines the paint's gradient and answers the reference to it.
    std::string gradientFill(const SkPaint& paint);
    void writeImage(const SkImage& image, const SkRect& dst, float opacity, const SkMatrix& ctm);

    SvgWriter fWriter;
    uint32_t fFlags;
    SkRect fBounds;
    std::vector<Level> fLevels;
    std::unique_ptr<Capture> fCapture;
    // Open groups of the draw being written.
    int fClipGroups = 0;
    int fIds = 0;
};

} // namespace skc

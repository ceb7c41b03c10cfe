#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkClipOp.h"
#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkScalar.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SkBitmap;
class SkImage;
class SkImageFilter;
class SkPaint;
class SkPath;
class SkPixmap;
class SkRRect;
class SkSurface;
class SkSurfaceProps;
class SkVertices;

namespace skc {
class Device;
}

// The draw calls and a stack of matrix, clip and layer states, over a device: raster pixels, an SVG
// document.
class SK_API SkCanvas {
public:
    // Draws into the bitmap's pixels (which the canvas shares); a bitmap without pixels draws nothing.
    explicit SkCanvas(const SkBitmap& bitmap);
    explicit SkCanvas(std::unique_ptr<skc::Device> device);
    virtual ~SkCanvas();
    SkCanvas(const SkCanvas&) = delete;
    SkCanvas& operator=(const SkCanvas&) = delete;

    // The base pixels' info (empty for a bitmap without pixels); canvases that draw into no pixels
    // report their size with an unknown colour type.
    SkImageInfo imageInfo() const;

    // A surface like this canvas's for info (raster under raster canvases); null for an info that cannot
    // be drawn into or a device that makes none.
    sk_sp<SkSurface> makeSurface(const SkImageInfo& info, const SkSurfaceProps* props = nullptr);

    // Copies base-layer pixels from (srcX, srcY), converting to the destination's colour and alpha type;
    // false without pixels.
    bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY);
    bool readPixels(const SkPixmap& pixmap, int srcX, int srcY);
    bool readPixels(const SkBitmap& bitmap, int srcX, int srcY);

    enum SaveLayerFlagsSet {
        // The layer holds half floats instead of 8-bit channels.
        kF16ColorType = 1 << 4,
    };
    typedef uint32_t SaveLayerFlags;

    struct SaveLayerRec {
        SaveLayerRec() = default;
        SaveLayerRec(const SkRect* bounds, const SkPaint* paint, SaveLayerFlags saveLayerFlags = 0)
            : fBounds(bounds), fPaint(paint), fSaveLayerFlags(saveLayerFlags) {}
        SaveLayerRec(const SkRect* bounds, const SkPaint* paint, const SkImageFilter* backdrop,
                     SaveLayerFlags saveLayerFlags)
            : fBounds(bounds), fPaint(paint), fBackdrop(backdrop), fSaveLayerFlags(saveLayerFlags) {}

        const SkRect* fBounds = nullptr;
        const SkPaint* fPaint = nullptr;
        const SkImageFilter* fBackdrop = nullptr;
        SaveLayerFlags fSaveLayerFlags = 0;
    };

    // Each returns the save count before the call.
    int save();
    // An offscreen layer (limited to bounds in local coordinates, when given) composited on restore
    // with the paint's alpha and blend mode.
    int saveLayer(const SkRect* bounds, const SkPaint* paint);
    int saveLayer(const SkRect& bounds, const SkPaint* paint) { return this->saveLayer(&bounds, paint); }
    int saveLayerAlpha(const SkRect* bounds, U8CPU alpha);
    int saveLayer(const SaveLayerRec& layerRec);
    // Does nothing when only the initial state is left.
    void restore();
    // Sends what was drawn to the GPU framebuffer behind the canvas; raster canvases are always done.
    void flush();
    int getSaveCount() const;
    // Restores until the count is saveCount (at least 1).
    void restoreToCount(int saveCount);

    void translate(SkScalar dx, SkScalar dy);
    void scale(SkScalar sx, SkScalar sy);
    void rotate(SkScalar degrees);
    void rotate(SkScalar degrees, SkScalar px, SkScalar py);
    void skew(SkScalar sx, SkScalar sy);
    void concat(const SkMatrix& matrix);
    void concat(const SkM44& matrix);
    void setMatrix(const SkM44& matrix);
    void setMatrix(const SkMatrix& matrix);
    void resetMatrix();
    SkMatrix getTotalMatrix() const;
    SkM44 getLocalToDevice() const;

    void clipRect(const SkRect& rect, SkClipOp op, bool doAntiAlias);
    void clipRect(const SkRect& rect, SkClipOp op) { this->clipRect(rect, op, false); }
    void clipRect(const SkRect& rect, bool doAntiAlias = false) {
        this->clipRect(rect, SkClipOp::kIntersect, doAntiAlias);
    }
    void clipRRect(const SkRRect& rrect, SkClipOp op, bool doAntiAlias);
    void clipRRect(const SkRRect& rrect, SkClipOp op) { this->clipRRect(rrect, op, false); }
    void clipRRect(const SkRRect& rrect, bool doAntiAlias = false) {
        this->clipRRect(rrect, SkClipOp::kIntersect, doAntiAlias);
    }
    void clipPath(const SkPath& path, SkClipOp op, bool doAntiAlias);
    void clipPath(const SkPath& path, SkClipOp op) { this->clipPath(path, op, false); }
    void clipPath(const SkPath& path, bool doAntiAlias = false) {
        this->clipPath(path, SkClipOp::kIntersect, doAntiAlias);
    }

    // True when the shape, drawn with the current matrix, certainly falls outside the clip.
    bool quickReject(const SkRect& rect) const;
    bool quickReject(const SkPath& path) const;
    // The clip's bounds mapped back to local coordinates (outset by a pixel for anti-aliasing).
    SkRect getLocalClipBounds() const;
    bool getLocalClipBounds(SkRect* bounds) const {
        *bounds = this->getLocalClipBounds();
        return !bounds->isEmpty();
    }
    SkIRect getDeviceClipBounds() const;
    bool getDeviceClipBounds(SkIRect* bounds) const {
        *bounds = this->getDeviceClipBounds();
        return !bounds->isEmpty();
    }

    void drawColor(SkColor color, SkBlendMode mode = SkBlendMode::kSrcOver);
    void drawColor(const SkColor4f& color, SkBlendMode mode = SkBlendMode::kSrcOver);
    // Replaces every pixel inside the clip with the colour.
    void clear(SkColor color) { this->clear(SkColor4f::FromColor(color)); }
    void clear(const SkColor4f& color) { this->drawColor(color, SkBlendMode::kSrc); }
    void drawPaint(const SkPaint& paint);

    enum PointMode {
        kPoints_PointMode,
        kLines_PointMode,
        kPolygon_PointMode,
    };
    void drawPoints(PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint);
    // Always stroked, whatever the paint's style.
    void drawLine(SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint);
    void drawLine(SkPoint p0, SkPoint p1, const SkPaint& paint) {
        this->drawLine(p0.x(), p0.y(), p1.x(), p1.y(), paint);
    }
    void drawRect(const SkRect& rect, const SkPaint& paint);
    void drawIRect(const SkIRect& rect, const SkPaint& paint) { this->drawRect(SkRect::Make(rect), paint); }
    void drawOval(const SkRect& oval, const SkPaint& paint);
    void drawRRect(const SkRRect& rrect, const SkPaint& paint);
    // The area between two rounded rects; nothing unless inner lies inside outer.
    void drawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint);
    void drawCircle(SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint);
    void drawCircle(SkPoint center, SkScalar radius, const SkPaint& paint) {
        this->drawCircle(center.x(), center.y(), radius, paint);
    }
    void drawArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle, bool useCenter,
                 const SkPaint& paint);
    void drawPath(const SkPath& path, const SkPaint& paint);

    enum SrcRectConstraint {
        // Sampling stays inside the source rectangle.
        kStrict_SrcRectConstraint,
        // Sampling may read just outside it, which is faster.
        kFast_SrcRectConstraint,
    };

    void drawImage(const SkImage* image, SkScalar left, SkScalar top) {
        this->drawImage(image, left, top, SkSamplingOptions(), nullptr);
    }
    void drawImage(const SkImage* image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling,
                   const SkPaint* paint = nullptr);
    void drawImage(const sk_sp<SkImage>& image, SkScalar left, SkScalar top) {
        this->drawImage(image.get(), left, top);
    }
    void drawImage(const sk_sp<SkImage>& image, SkScalar left, SkScalar top,
                   const SkSamplingOptions& sampling, const SkPaint* paint = nullptr) {
        this->drawImage(image.get(), left, top, sampling, paint);
    }
    void drawImageRect(const SkImage* image, const SkRect& src, const SkRect& dst,
                       const SkSamplingOptions& sampling, const SkPaint* paint, SrcRectConstraint constraint);
    void drawImageRect(const SkImage* image, const SkRect& dst, const SkSamplingOptions& sampling,
                       const SkPaint* paint = nullptr);
    void drawImageRect(const sk_sp<SkImage>& image, const SkRect& src, const SkRect& dst,
                       const SkSamplingOptions& sampling, const SkPaint* paint,
                       SrcRectConstraint constraint) {
        this->drawImageRect(image.get(), src, dst, sampling, paint, constraint);
    }
    void drawImageRect(const sk_sp<SkImage>& image, const SkRect& dst, const SkSamplingOptions& sampling,
                       const SkPaint* paint = nullptr) {
        this->drawImageRect(image.get(), dst, sampling, paint);
    }

    // Triangles coloured by their vertex colours and the paint's shader (read at the texture
    // coordinates), combined by mode with the vertex colours as destination.
    void drawVertices(const SkVertices* vertices, SkBlendMode mode, const SkPaint& paint);
    void drawVertices(const sk_sp<SkVertices>& vertices, SkBlendMode mode, const SkPaint& paint) {
        this->drawVertices(vertices.get(), mode, paint);
    }

private:
    std::unique_ptr<skc::Device> fDevice;
    // One matrix per save level.
    std::vector<SkM44> fMatrices;
};

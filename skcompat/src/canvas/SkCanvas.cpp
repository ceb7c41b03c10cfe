#include "include/core/SkCanvas.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkBlender.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRRect.h"
#include "include/core/SkStrokeRec.h"
#include "include/core/SkSurface.h"
#include "include/core/SkVertices.h"
#include "src/canvas/RasterDevice.h"
#include "src/filters/SkImageFilterBase.h"
#include "src/filters/SkMaskFilterBase.h"
#include "src/path/ScratchPath.h"
#include "src/path/SkPathPriv.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Local bounds a paint may touch when it draws geometry within bounds (strokes and mask filters reach
// beyond it); none when that is unknown (path effects).
std::optional<SkRect> paintBounds(const SkPaint& paint, const SkRect& bounds) {
    if (paint.getPathEffect()) {
        return std::nullopt;
    }
    SkRect out = bounds.makeSorted();
    if (paint.getStyle() != SkPaint::kFill_Style) {
        SkScalar radius = SkStrokeRec::GetInflationRadius(paint, paint.getStyle());
        out.outset(radius, radius);
    }
    if (paint.getMaskFilter()) {
        out = asMaskFilterBase(paint.getMaskFilter())->computeFastBounds(out);
    }
    return out;
}

// As skia's canvas does, a draw whose paint has an image filter draws into a layer that applies the
// filter and the paint's blend mode; a filter that only applies a colour filter joins the paint's
// colour filter instead.
// Whether a draw of geometry within bounds with paint misses the clip or has no area on the device,
// as skia decides before drawing; draws whose reach cannot be worked out (path effects, image filters)
// are never rejected.
bool rejectsDraw(const SkCanvas& canvas, const SkRect& bounds, const SkPaint& paint) {
    if (paint.getImageFilter()) {
        return false;
    }
    const std::optional<SkRect> reach = paintBounds(paint, bounds);
    return reach && canvas.quickReject(*reach);
}

class ImageFilterLayer {
public:
    ImageFilterLayer(SkCanvas* canvas, const SkPaint& paint, const SkRect* rawBounds)
        : fCanvas(canvas), fPaint(paint) {
        const SkImageFilter* filter = paint.getImageFilter();
        if (!filter) {
            return;
        }
        fPaint.setImageFilter(nullptr);
        if (sk_sp<SkColorFilter> colorFilter = asImageFilterBase(filter)->asAColorFilter()) {
            fPaint.setColorFilter(SkColorFilters::Compose(std::move(colorFilter), paint.refColorFilter()));
            return;
        }
        SkPaint layerPaint;
        layerPaint.setImageFilter(paint.refImageFilter());
        layerPaint.setBlender(paint.refBlender());
        fPaint.setBlendMode(SkBlendMode::kSrcOver);
        std::optional<SkRect> bounds;
        if (rawBounds) {
            bounds = paintBounds(fPaint, *rawBounds);
        }
        fCanvas->saveLayer(SkCanvas::SaveLayerRec(bounds ? &*bounds : nullptr, &layerPaint));
        fRestore = true;
    }
    ~ImageFilterLayer() {
        if (fRestore) {
            fCanvas->restore();
        }
    }
    ImageFilterLayer(const ImageFilterLayer&) = delete;
    ImageFilterLayer& operator=(const ImageFilterLayer&) = delete;

    const SkPaint& paint() const { return fPaint; }

private:
    SkCanvas* fCanvas;
    SkPaint fPaint;
    bool fRestore = false;
};

} // namespace

SkCanvas::SkCanvas(const SkBitmap& bitmap) : SkCanvas(std::make_unique<skc::RasterDevice>(bitmap)) {}

SkCanvas::SkCanvas(std::unique_ptr<skc::Device> device) : fDevice(std::move(device)), fMatrices(1) {}

SkCanvas::~SkCanvas() {
    // Layers still open are composited, as restoring them would.
    this->restoreToCount(1);
}

SkImageInfo SkCanvas::imageInfo() const {
    return fDevice->imageInfo();
}

sk_sp<SkSurface> SkCanvas::makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) {
    return fDevice->makeSurface(info, props);
}

bool SkCanvas::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX,
                          int srcY) {
    return this->readPixels(SkPixmap(dstInfo, dstPixels, dstRowBytes), srcX, srcY);
}

bool SkCanvas::readPixels(const SkPixmap& pixmap, int srcX, int srcY) {
    return fDevice->readPixels(pixmap, srcX, srcY);
}

bool SkCanvas::readPixels(const SkBitmap& bitmap, int srcX, int srcY) {
    SkPixmap pixmap;
    return bitmap.peekPixels(&pixmap) && this->readPixels(pixmap, srcX, srcY);
}

int SkCanvas::save() {
    int count = this->getSaveCount();
    fMatrices.push_back(fMatrices.back());
    fDevice->save();
    return count;
}

int SkCanvas::saveLayer(const SkRect* bounds, const SkPaint* paint) {
    return this->saveLayer(SaveLayerRec(bounds, paint));
}

int SkCanvas::saveLayerAlpha(const SkRect* bounds, U8CPU alpha) {
    SkPaint paint;
    paint.setAlpha(std::min(alpha, 255u));
    return this->saveLayer(bounds, &paint);
}

int SkCanvas::saveLayer(const SaveLayerRec& layerRec) {
    int count = this->getSaveCount();
    SkMatrix matrix = this->getTotalMatrix();
    fMatrices.push_back(fMatrices.back());
    fDevice->saveLayer(layerRec, matrix);
    return count;
}

void SkCanvas::restore() {
    if (fMatrices.size() > 1) {
        fMatrices.pop_back();
        fDevice->restore();
    }
}

void SkCanvas::flush() {
    fDevice->flush();
}

int SkCanvas::getSaveCount() const {
    return static_cast<int>(fMatrices.size());
}

void SkCanvas::restoreToCount(int saveCount) {
    saveCount = std::max(saveCount, 1);
    while (this->getSaveCount() > saveCount) {
        this->restore();
    }
}

void SkCanvas::translate(SkScalar dx, SkScalar dy) {
    fMatrices.back().preTranslate(dx, dy);
}

void SkCanvas::scale(SkScalar sx, SkScalar sy) {
    fMatrices.back().preScale(sx, sy);
}

void SkCanvas::rotate(SkScalar degrees) {
    this->concat(SkMatrix::RotateDeg(degrees));
}

void SkCanvas::rotate(SkScalar degrees, SkScalar px, SkScalar py) {
    this->concat(SkMatrix::RotateDeg(degrees, {px, py}));
}

void SkCanvas::skew(SkScalar sx, SkScalar sy) {
    this->concat(SkMatrix::Skew(sx, sy));
}

void SkCanvas::concat(const SkMatrix& matrix) {
    this->concat(SkM44(matrix));
}

void SkCanvas::concat(const SkM44& matrix) {
    fMatrices.back().preConcat(matrix);
}

void SkCanvas::setMatrix(const SkM44& matrix) {
    fMatrices.back() = matrix;
}

void SkCanvas::setMatrix(const SkMatrix& matrix) {
    this->setMatrix(SkM44(matrix));
}

void SkCanvas::resetMatrix() {
    this->setMatrix(SkM44());
}

SkMatrix SkCanvas::getTotalMatrix() const {
    return fMatrices.back().asM33();
}

SkM44 SkCanvas::getLocalToDevice() const {
    return fMatrices.back();
}

void SkCanvas::clipRect(const SkRect& rect, SkClipOp op, bool doAntiAlias) {
    fDevice->clipRect(rect, op, doAntiAlias, this->getTotalMatrix());
}

void SkCanvas::clipRRect(const SkRRect& rrect, SkClipOp op, bool doAntiAlias) {
    if (rrect.isRect()) {
        this->clipRect(rrect.rect(), op, doAntiAlias);
    } else {
        this->clipPath(SkPath::RRect(rrect), op, doAntiAlias);
    }
}

void SkCanvas::clipPath(const SkPath& path, SkClipOp op, bool doAntiAlias) {
    fDevice->clipPath(path, op, doAntiAlias, this->getTotalMatrix());
}

bool SkCanvas::quickReject(const SkRect& rect) const {
    SkIRect clip = fDevice->clipBounds();
    if (clip.isEmpty() || !rect.isFinite()) {
        return true;
    }
    SkRect device = this->getTotalMatrix().mapRect(rect.makeSorted());
    // Anti-aliased edges may touch the pixel beyond the clip bounds. As skia's, the test is that of two
    // rectangles sharing some area, so a rectangle without area never passes.
    SkRect bounds = SkRect::Make(clip).makeOutset(1, 1);
    return !device.isFinite() ||
           !(std::max(device.fLeft, bounds.fLeft) < std::min(device.fRight, bounds.fRight) &&
             std::max(device.fTop, bounds.fTop) < std::min(device.fBottom, bounds.fBottom));
}

bool SkCanvas::quickReject(const SkPath& path) const {
    if (path.isInverseFillType()) {
        return fDevice->clipBounds().isEmpty();
    }
    return this->quickReject(path.getBounds());
}

SkRect SkCanvas::getLocalClipBounds() const {
    SkIRect clip = fDevice->clipBounds();
    SkMatrix inverse;
    if (clip.isEmpty() || !this->getTotalMatrix().invert(&inverse)) {
        return SkRect::MakeEmpty();
    }
    return inverse.mapRect(SkRect::Make(clip).makeOutset(1, 1));
}

SkIRect SkCanvas::getDeviceClipBounds() const {
    return fDevice->clipBounds();
}

void SkCanvas::drawColor(SkColor color, SkBlendMode mode) {
    this->drawColor(SkColor4f::FromColor(color), mode);
}

void SkCanvas::drawColor(const SkColor4f& color, SkBlendMode mode) {
    SkPaint paint(color);
    paint.setBlendMode(mode);
    this->drawPaint(paint);
}

void SkCanvas::drawPaint(const SkPaint& paint) {
    ImageFilterLayer layer(this, paint, nullptr);
    fDevice->drawPaint(layer.paint(), this->getTotalMatrix());
}

void SkCanvas::drawPoints(PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint) {
    if (count == 0 || !pts) {
        return;
    }
    SkRect bounds;
    bounds.setBounds(pts, static_cast<int>(std::min<size_t>(count, INT32_MAX)));
    // Points and lines are strokes whatever the paint's style says.
    SkPaint stroke = paint;
    stroke.setStyle(SkPaint::kStroke_Style);
    if (rejectsDraw(*this, bounds, stroke)) {
        return;
    }
    ImageFilterLayer layer(this, paint, &bounds);
    fDevice->drawPoints(mode, count, pts, layer.paint(), this->getTotalMatrix());
}

void SkCanvas::drawLine(SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint) {
    const SkPoint points[2] = {{x0, y0}, {x1, y1}};
    this->drawPoints(kLines_PointMode, 2, points, paint);
}

void SkCanvas::drawRect(const SkRect& rect, const SkPaint& paint) {
    SkRect bounds = rect.makeSorted();
    if (rejectsDraw(*this, bounds, paint)) {
        return;
    }
    ImageFilterLayer layer(this, paint, &bounds);
    fDevice->drawRect(rect, layer.paint(), this->getTotalMatrix());
}

void SkCanvas::drawOval(const SkRect& oval, const SkPaint& paint) {
    skc::ScratchPath path;
    path->addOval(oval.makeSorted());
    this->drawPath(*path, paint);
}

void SkCanvas::drawRRect(const SkRRect& rrect, const SkPaint& paint) {
    if (rrect.isRect()) {
        this->drawRect(rrect.rect(), paint);
    } else {
        skc::ScratchPath path;
        path->addRRect(rrect);
        this->drawPath(*path, paint);
    }
}

void SkCanvas::drawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint) {
    if (!outer.rect().contains(inner.rect())) {
        return;
    }
    SkPath path;
    path.addRRect(outer);
    path.addRRect(inner);
    path.setFillType(SkPathFillType::kEvenOdd);
    this->drawPath(path, paint);
}

void SkCanvas::drawCircle(SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint) {
    radius = std::max(radius, 0.0f);
    this->drawOval(SkRect::MakeLTRB(cx - radius, cy - radius, cx + radius, cy + radius), paint);
}

void SkCanvas::drawArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle, bool useCenter,
                       const SkPaint& paint) {
    if (sweepAngle == 0 || oval.isEmpty()) {
        return;
    }
    SkPath path;
    SkRect sorted = oval.makeSorted();
    if (useCenter) {
        path.moveTo(sorted.centerX(), sorted.centerY());
        path.arcTo(sorted, startAngle, sweepAngle, false);
        path.close();
    } else {
        path.addArc(sorted, startAngle, sweepAngle);
    }
    // As skia does, the arc is taken as convex by its shape (a wedge up to half a turn, a segment up to
    // a whole one), not by the rounding of its points.
    const bool fillNoEffect = paint.getStyle() == SkPaint::kFill_Style && !paint.getPathEffect();
    const SkScalar sweep = std::abs(sweepAngle);
    SkPathPriv::SetConvexity(path,
                             (fillNoEffect && sweep >= 360) || (useCenter ? sweep <= 180 : sweep <= 360));
    this->drawPath(path, paint);
}

void SkCanvas::drawPath(const SkPath& path, const SkPaint& paint) {
    const SkRect& bounds = path.getBounds();
    if (!path.isInverseFillType() && rejectsDraw(*this, bounds, paint)) {
        return;
    }
    ImageFilterLayer layer(this, paint, path.isInverseFillType() ? nullptr : &bounds);
    fDevice->drawPath(path, layer.paint(), this->getTotalMatrix());
}

void SkCanvas::drawImage(const SkImage* image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling,
                         const SkPaint* paint) {
    if (image) {
        this->drawImageRect(image, SkRect::Make(image->bounds()),
                            SkRect::MakeXYWH(left, top, image->width(), image->height()), sampling, paint,
                            kFast_SrcRectConstraint);
    }
}

void SkCanvas::drawImageRect(const SkImage* image, const SkRect& dst, const SkSamplingOptions& sampling,
                             const SkPaint* paint) {
    if (image) {
        this->drawImageRect(image, SkRect::Make(image->bounds()), dst, sampling, paint,
                            kFast_SrcRectConstraint);
    }
}

void SkCanvas::drawImageRect(const SkImage* image, const SkRect& src, const SkRect& dst,
                             const SkSamplingOptions& sampling, const SkPaint* paint,
                             SrcRectConstraint constraint) {
    if (!image || !src.isFinite() || !dst.isFinite()) {
        return;
    }
    SkRect source = src.makeSorted();
    SkRect target = dst.makeSorted();
    if (source.isEmpty() || target.isEmpty()) {
        return;
    }
    // Only the part of src inside the image is drawn, into the matching part of dst.
    SkRect inside = source;
    if (!inside.intersect(SkRect::Make(image->bounds()))) {
        return;
    }
    if (inside != source) {
        target = SkMatrix::RectToRect(source, target).mapRect(inside);
        source = inside;
    }
    const SkPaint defaultPaint;
    const SkPaint& drawPaint = paint ? *paint : defaultPaint;
    if (rejectsDraw(*this, target, drawPaint)) {
        return;
    }
    ImageFilterLayer layer(this, drawPaint, &target);
    fDevice->drawImageRect(*image, source, target, sampling, layer.paint(), constraint,
                           this->getTotalMatrix());
}

void SkCanvas::drawVertices(const SkVertices* vertices, SkBlendMode mode, const SkPaint& paint) {
    if (vertices) {
        ImageFilterLayer layer(this, paint, &vertices->bounds());
        fDevice->drawVertices(*vertices, mode, layer.paint(), this->getTotalMatrix());
    }
}

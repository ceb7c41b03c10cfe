#include "include/core/SkCanvas.h"

#include "src/canvas/CanvasState.h"
#include "include/core/SkBitmap.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRRect.h"
#include "include/core/SkSurface.h"

#include <algorithm>

SkCanvas::SkCanvas(const SkBitmap& bitmap) : fState(std::make_unique<skc::CanvasState>(bitmap)) {}

SkCanvas::~SkCanvas() {
    // Layers still open are composited, as restoring them would.
    this->restoreToCount(1);
}

SkImageInfo SkCanvas::imageInfo() const {
    return fState->base().info();
}

sk_sp<SkSurface> SkCanvas::makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) {
    return SkSurface::MakeRaster(info, props);
}

bool SkCanvas::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX,
                          int srcY) {
    return fState->base().readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkCanvas::readPixels(const SkPixmap& pixmap, int srcX, int srcY) {
    return this->readPixels(pixmap.info(), pixmap.writable_addr(), pixmap.rowBytes(), srcX, srcY);
}

bool SkCanvas::readPixels(const SkBitmap& bitmap, int srcX, int srcY) {
    SkPixmap pixmap;
    return bitmap.peekPixels(&pixmap) && this->readPixels(pixmap, srcX, srcY);
}

int SkCanvas::save() {
    int count = this->getSaveCount();
    fState->save();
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
    const skc::CanvasFrame& frame = fState->top();
    SkIRect deviceBounds = frame.clip.bounds();
    if (layerRec.fBounds) {
        SkRect mapped = frame.matrix.asM33().mapRect(*layerRec.fBounds);
        if (!mapped.isFinite() || !deviceBounds.intersect(mapped.roundOut())) {
            deviceBounds.setEmpty();
        }
    }
    float alpha = layerRec.fPaint ? layerRec.fPaint->getAlphaf() : 1;
    SkBlendMode mode =
        layerRec.fPaint ? layerRec.fPaint->getBlendMode_or(SkBlendMode::kSrcOver) : SkBlendMode::kSrcOver;
    fState->saveLayer(deviceBounds, layerRec.fSaveLayerFlags & kF16ColorType, alpha, mode);
    return count;
}

void SkCanvas::restore() {
    fState->restore();
}

int SkCanvas::getSaveCount() const {
    return fState->saveCount();
}

void SkCanvas::restoreToCount(int saveCount) {
    saveCount = std::max(saveCount, 1);
    while (this->getSaveCount() > saveCount) {
        fState->restore();
    }
}

void SkCanvas::translate(SkScalar dx, SkScalar dy) {
    fState->top().matrix.preTranslate(dx, dy);
}

void SkCanvas::scale(SkScalar sx, SkScalar sy) {
    fState->top().matrix.preScale(sx, sy);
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
    fState->top().matrix.preConcat(matrix);
}

void SkCanvas::setMatrix(const SkM44& matrix) {
    fState->top().matrix = matrix;
}

void SkCanvas::setMatrix(const SkMatrix& matrix) {
    this->setMatrix(SkM44(matrix));
}

void SkCanvas::resetMatrix() {
    this->setMatrix(SkM44());
}

SkMatrix SkCanvas::getTotalMatrix() const {
    return fState->top().matrix.asM33();
}

SkM44 SkCanvas::getLocalToDevice() const {
    return fState->top().matrix;
}

void SkCanvas::clipRect(const SkRect& rect, SkClipOp op, bool doAntiAlias) {
    SkMatrix matrix = this->getTotalMatrix();
    if (matrix.rectStaysRect()) {
        fState->top().clip.clipRect(matrix.mapRect(rect.makeSorted()), op, doAntiAlias);
    } else {
        this->clipPath(SkPath::Rect(rect), op, doAntiAlias);
    }
}

void SkCanvas::clipRRect(const SkRRect& rrect, SkClipOp op, bool doAntiAlias) {
    if (rrect.isRect()) {
        this->clipRect(rrect.rect(), op, doAntiAlias);
    } else {
        this->clipPath(SkPath::RRect(rrect), op, doAntiAlias);
    }
}

void SkCanvas::clipPath(const SkPath& path, SkClipOp op, bool doAntiAlias) {
    fState->top().clip.clipPath(path.makeTransform(this->getTotalMatrix()), op, doAntiAlias);
}

bool SkCanvas::quickReject(const SkRect& rect) const {
    const skc::DeviceClip& clip = fState->top().clip;
    if (clip.isEmpty() || !rect.isFinite()) {
        return true;
    }
    SkRect device = this->getTotalMatrix().mapRect(rect.makeSorted());
    // Anti-aliased edges may touch the pixel beyond the clip bounds.
    SkRect bounds = SkRect::Make(clip.bounds()).makeOutset(1, 1);
    return !device.isFinite() || !(device.fLeft < bounds.fRight && bounds.fLeft < device.fRight &&
                                   device.fTop < bounds.fBottom && bounds.fTop < device.fBottom);
}

bool SkCanvas::quickReject(const SkPath& path) const {
    if (path.isInverseFillType()) {
        return fState->top().clip.isEmpty();
    }
    return this->quickReject(path.getBounds());
}

SkRect SkCanvas::getLocalClipBounds() const {
    const skc::DeviceClip& clip = fState->top().clip;
    SkMatrix inverse;
    if (clip.isEmpty() || !this->getTotalMatrix().invert(&inverse)) {
        return SkRect::MakeEmpty();
    }
    return inverse.mapRect(SkRect::Make(clip.bounds()).makeOutset(1, 1));
}

SkIRect SkCanvas::getDeviceClipBounds() const {
    const skc::DeviceClip& clip = fState->top().clip;
    return clip.isEmpty() ? SkIRect::MakeEmpty() : clip.bounds();
}

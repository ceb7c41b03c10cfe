#include "src/canvas/RasterDevice.h"

#include "include/core/SkImageFilter.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkSurface.h"

namespace skc {

sk_sp<SkSurface> RasterDevice::makeSurface(const SkImageInfo& info, const SkSurfaceProps* props) {
    return SkSurface::MakeRaster(info, props);
}

bool RasterDevice::readPixels(const SkPixmap& dst, int srcX, int srcY) {
    return fState.base().readPixels(dst, srcX, srcY);
}

void RasterDevice::saveLayer(const SkCanvas::SaveLayerRec& rec, const SkMatrix& ctm) {
    LayerPaint paint;
    paint.ctm = ctm;
    if (rec.fPaint) {
        paint.alpha = rec.fPaint->getAlphaf();
        paint.mode = rec.fPaint->getBlendMode_or(SkBlendMode::kSrcOver);
        if (!rec.fPaint->asBlendMode()) {
            paint.blender = rec.fPaint->refBlender();
        }
        paint.colorFilter = rec.fPaint->refColorFilter();
        paint.imageFilter = rec.fPaint->refImageFilter();
    }
    SkIRect deviceBounds = fState.top().clip.bounds();
    if (paint.imageFilter && !deviceBounds.isEmpty()) {
        // The layer holds what the filter reads to fill the clip (a blur reads beyond it).
        deviceBounds =
            paint.imageFilter->filterBounds(deviceBounds, ctm, SkImageFilter::kReverse_MapDirection);
    }
    if (rec.fBounds) {
        SkRect mapped = ctm.mapRect(*rec.fBounds);
        if (!mapped.isFinite() || !deviceBounds.intersect(mapped.roundOut())) {
            deviceBounds.setEmpty();
        }
    }
    fState.saveLayer(deviceBounds, rec.fSaveLayerFlags & SkCanvas::kF16ColorType, std::move(paint));
}

void RasterDevice::clipRect(const SkRect& rect, SkClipOp op, bool antiAlias, const SkMatrix& ctm) {
    if (ctm.rectStaysRect()) {
        fState.top().clip.clipRect(ctm.mapRect(rect.makeSorted()), op, antiAlias);
    } else {
        this->clipPath(SkPath::Rect(rect), op, antiAlias, ctm);
    }
}

void RasterDevice::clipPath(const SkPath& path, SkClipOp op, bool antiAlias, const SkMatrix& ctm) {
    fState.top().clip.clipPath(path.makeTransform(ctm), op, antiAlias);
}

SkIRect RasterDevice::clipBounds() const {
    const DeviceClip& clip = fState.top().clip;
    return clip.isEmpty() ? SkIRect::MakeEmpty() : clip.bounds();
}

} // namespace skc

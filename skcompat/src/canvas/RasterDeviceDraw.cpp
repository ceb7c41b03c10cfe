#include "src/canvas/RasterDevice.h"

#include "include/core/SkColorSpace.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkRRect.h"
#include "include/core/SkShader.h"
#include "src/canvas/DrawCoverage.h"
#include "src/canvas/MaskSink.h"
#include "src/canvas/VertexRasterizer.h"
#include "src/core/SkBlenderBase.h"
#include "src/filters/SkColorFilterBase.h"
#include "src/filters/SkMaskFilterBase.h"
#include "src/raster/HairlineRasterizer.h"
#include "src/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Device bounds of geometry, with a pixel more for anti-aliased edges and hairlines, inside the clip.
SkIRect drawBounds(const SkRect& deviceBounds, const SkIRect& clip) {
    SkIRect bounds = clip;
    if (!deviceBounds.isFinite() || !bounds.intersect(deviceBounds.makeOutset(1, 1).roundOut())) {
        return SkIRect::MakeEmpty();
    }
    return bounds;
}

SkBlendMode blendModeOf(const SkPaint& paint) {
    return paint.getBlendMode_or(SkBlendMode::kSrcOver);
}

// Fills or strokes, like the paint says, with the paint's style forced.
SkPaint withStyle(const SkPaint& paint, SkPaint::Style style) {
    SkPaint copy = paint;
    copy.setStyle(style);
    return copy;
}

bool isPlainFill(const SkPaint& paint) {
    return paint.getStyle() == SkPaint::kFill_Style && !paint.getPathEffect();
}

// Square corners keep their miter: a right angle needs a limit of at least the square root of two.
bool isMiteredStrokeAndFill(const SkPaint& paint) {
    return paint.getStyle() == SkPaint::kStrokeAndFill_Style && !paint.getPathEffect() &&
           paint.getStrokeJoin() == SkPaint::kMiter_Join && paint.getStrokeMiter() >= SK_ScalarSqrt2 &&
           paint.getStrokeWidth() > 0;
}

// Modes where scaling the source alpha equals scaling coverage.
bool coverageAsAlpha(SkBlendMode mode) {
    switch (mode) {
    case SkBlendMode::kDst:
    case SkBlendMode::kSrcOver:
    case SkBlendMode::kDstOver:
    case SkBlendMode::kSrcATop:
    case SkBlendMode::kDstOut:
    case SkBlendMode::kXor:
    case SkBlendMode::kPlus:
        return true;
    default:
        return false;
    }
}

// skia draws anti-aliased strokes at most a device pixel wide as hairlines whose alpha is scaled by
// the width; paint becomes that hairline paint.
void thinStrokeAsHairline(SkPaint& paint, const SkMatrix& matrix) {
    if (paint.getStyle() == SkPaint::kFill_Style || paint.getStrokeWidth() == 0 || !paint.isAntiAlias() ||
        matrix.hasPerspective()) {
        return;
    }
    SkScalar width = paint.getStrokeWidth();
    SkPoint axes[2] = {matrix.mapVector(width, 0), matrix.mapVector(0, width)};
    SkScalar lengths[2];
    for (int i = 0; i < 2; ++i) {
        SkScalar x = std::abs(axes[i].fX);
        SkScalar y = std::abs(axes[i].fY);
        // The quick length estimate skia uses for this decision.
        lengths[i] = std::max(x, y) + std::min(x, y) / 2;
    }
    if (!(lengths[0] <= 1 && lengths[1] <= 1)) {
        return;
    }
    SkScalar coverage = (lengths[0] + lengths[1]) / 2;
    if (coverage == 1) {
        paint.setStrokeWidth(0);
    } else if (coverageAsAlpha(blendModeOf(paint))) {
        int scale = static_cast<int>(coverage * 256);
        paint.setStrokeWidth(0);
        paint.setAlpha((paint.getAlpha() * scale) >> 8);
    }
}

// skia draws points as device-space squares when it can: hairline points always, and square or butt
// points under a translation with equal scales. Answers the square's half width, or 0 when the points
// are drawn as shapes instead.
SkScalar deviceSquareRadius(const SkPaint& paint, const SkMatrix& matrix) {
    if (paint.getPathEffect()) {
        return 0;
    }
    SkScalar width = paint.getStrokeWidth();
    if (width == 0) {
        return 0.5f;
    }
    if (paint.getStrokeCap() == SkPaint::kRound_Cap || !matrix.isScaleTranslate() ||
        !SkScalarNearlyZero(matrix.getScaleX() - matrix.getScaleY())) {
        return 0;
    }
    return width * std::abs(matrix.getScaleX()) / 2;
}

// The pixels an aliased rectangle covers: its edges in 16.16 fixed point, rounded.
SkIRect roundFixed(const SkRect& r) {
    const auto round = [](SkScalar v) { return (static_cast<int32_t>(v * 65536) + 0x8000) >> 16; };
    return SkIRect::MakeLTRB(round(r.fLeft), round(r.fTop), round(r.fRight), round(r.fBottom));
}

} // namespace

namespace skc {

// The draw calls' shared steps: from local geometry to device coverage composited with the paint.
class CanvasDrawer {
public:
    // A mask filter blurs geometry from beyond the clip into it, so geometry is scanned that far out.
    // The paint must have been through settleMaskFilter.
    CanvasDrawer(CanvasState& state, const SkMatrix& matrix, const SkPaint& paint)
        : fFrame(state.top()), fTarget(state.target()), fMatrix(matrix),
          fMaskFilter(asMaskFilterBase(paint.getMaskFilter())), fScanBounds(fFrame.clip.bounds()) {
        if (fMaskFilter && !fScanBounds.isEmpty()) {
            int margin = fMaskFilter->margin(fMatrix);
            fScanBounds.outset(margin, margin);
        }
    }

    // As skia does, a mask filter that changes coverage works on anti-aliased coverage whatever the
    // paint says.
    // Answers paint itself when it has no mask filter, else a settled copy kept in storage.
    static const SkPaint& settleMaskFilter(const SkPaint& paint, const SkMatrix& matrix, SkPaint* storage) {
        const SkMaskFilter* filter = paint.getMaskFilter();
        if (!filter) {
            return paint;
        }
        if (!asMaskFilterBase(filter)->changesCoverage(matrix)) {
            return paint;
        }
        *storage = paint;
        storage->setAntiAlias(true);
        return *storage;
    }

    bool clipIsEmpty() const { return fFrame.clip.isEmpty(); }
    const SkMatrix& matrix() const { return fMatrix; }
    const SkIRect& clipBounds() const { return fFrame.clip.bounds(); }
    // Where geometry is scan converted: the clip, or more under a mask filter.
    const SkIRect& scanBounds() const { return fScanBounds; }

    // deviceRect: the rectangle the scan fills, when it fills one.
    void coverage(const SkPaint& paint, const DrawSource& source, const SkIRect& bounds,
                  const std::function<void(SpanSink&)>& scan, const SkRect* deviceRect = nullptr) {
        if (fMaskFilter) {
            this->filteredCoverage(paint, source, bounds, scan, deviceRect);
            return;
        }
        drawCoverage(source, fTarget, fFrame.clip, blendModeOf(paint), bounds, scan);
    }

    // The scan's coverage, gathered over bounds, through the mask filter.
    void filteredCoverage(const SkPaint& paint, const DrawSource& source, const SkIRect& bounds,
                          const std::function<void(SpanSink&)>& scan, const SkRect* deviceRect) {
        SkBitmap mask;
        if (bounds.isEmpty() || !mask.tryAllocPixels(SkImageInfo::MakeA8(bounds.width(), bounds.height()))) {
            return;
        }
        mask.eraseColor(SK_ColorTRANSPARENT);
        MaskSink sink(mask.pixmap(), {bounds.fLeft, bounds.fTop});
        scan(sink);
        SkBitmap filtered;
        SkIRect filteredBounds;
        if (!fMaskFilter->filterMask(mask.pixmap(), bounds, fMatrix, deviceRect, &filtered,
                                     &filteredBounds)) {
            // The filter leaves this coverage as it is.
            filtered = mask;
            filteredBounds = bounds;
        }
        SkIRect area;
        if (!area.intersect(filteredBounds, this->clipBounds())) {
            return;
        }
        drawCoverage(source, fTarget, fFrame.clip, blendModeOf(paint), area, [&](SpanSink& out) {
            for (int y = area.fTop; y < area.fBottom; ++y) {
                out.blitCoverage(
                    y, area.fLeft, area.width(),
                    filtered.getAddr8(area.fLeft - filteredBounds.fLeft, y - filteredBounds.fTop));
            }
        });
    }

    void fillDevicePath(const SkPath& devicePath, const SkPaint& paint) {
        SkRect rect;
        bool closed = false;
        if (!devicePath.isInverseFillType() && devicePath.isRect(&rect, &closed) && closed) {
            // skia fills a rectangular path as a rectangle, with the rectangle's coverage.
            this->fillDeviceRect(rect, paint, DrawSource::FromPaint(paint, fMatrix));
            return;
        }
        SkIRect bounds = devicePath.isInverseFillType()
                             ? this->scanBounds()
                             : drawBounds(devicePath.getBounds(), this->scanBounds());
        this->coverage(paint, DrawSource::FromPaint(paint, fMatrix), bounds, [&](SpanSink& sink) {
            fillPath(devicePath, this->scanBounds(), paint.isAntiAlias(), sink);
        });
    }

    void hairlineDevicePath(const SkPath& devicePath, const SkPaint& paint) {
        SkIRect bounds = drawBounds(devicePath.getBounds(), this->scanBounds());
        DrawSource source = DrawSource::FromPaint(paint, fMatrix);
        strokeHairlineLayers(
            devicePath, this->scanBounds(), paint.isAntiAlias(), paint.getStrokeCap(),
            [&](const std::function<void(SpanSink&)>& scan) { this->coverage(paint, source, bounds, scan); });
    }

    void fillDeviceRect(const SkRect& deviceRect, const SkPaint& paint, const DrawSource& source) {
        this->coverage(
            paint, source, drawBounds(deviceRect, this->scanBounds()),
            [&](SpanSink& sink) { fillRect(deviceRect, this->scanBounds(), paint.isAntiAlias(), sink); },
            &deviceRect);
    }

    // preMatrix places the geometry only; shaders keep the canvas matrix.
    void path(const SkPath& path, const SkPaint& original, const SkMatrix& preMatrix = SkMatrix()) {
        SkMatrix matrix = SkMatrix::Concat(fMatrix, preMatrix);
        if (isPlainFill(original)) {
            this->fillDevicePath(path.makeTransform(matrix), original);
            return;
        }
        SkPaint paint = original;
        thinStrokeAsHairline(paint, matrix);
        SkPath outline;
        bool filled = paint.getFillPath(path, &outline, nullptr, matrix);
        outline.transform(matrix);
        if (filled) {
            this->fillDevicePath(outline, paint);
        } else {
            this->hairlineDevicePath(outline, paint);
        }
    }

    void rect(const SkRect& rect, const SkPaint& paint) {
        if (isPlainFill(paint) && fMatrix.rectStaysRect()) {
            this->fillDeviceRect(fMatrix.mapRect(rect.makeSorted()), paint,
                                 DrawSource::FromPaint(paint, fMatrix));
        } else if (isMiteredStrokeAndFill(paint) && fMatrix.rectStaysRect()) {
            // As skia does, the stroked and filled rectangle is the rectangle grown by half the width.
            const SkScalar half = paint.getStrokeWidth() / 2;
            this->fillDeviceRect(fMatrix.mapRect(rect.makeSorted().makeOutset(half, half)),
                                 withStyle(paint, SkPaint::kFill_Style),
                                 DrawSource::FromPaint(paint, fMatrix));
        } else {
            this->path(SkPath::Rect(rect), paint);
        }
    }

    void vertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint) {
        drawVertices(vertices, mode, paint, fMatrix, fTarget, fFrame.clip);
    }

private:
    const CanvasFrame& fFrame;
    DrawTarget fTarget;
    SkMatrix fMatrix;
    const SkMaskFilterBase* fMaskFilter;
    SkIRect fScanBounds;
};

void RasterDevice::drawPaint(const SkPaint& original, const SkMatrix& ctm) {
    SkPaint storage;
    const SkPaint& paint = CanvasDrawer::settleMaskFilter(original, ctm, &storage);
    CanvasDrawer drawer(fState, ctm, paint);
    if (drawer.clipIsEmpty()) {
        return;
    }
    SkPaint fill = withStyle(paint, SkPaint::kFill_Style);
    fill.setAntiAlias(false);
    drawer.fillDeviceRect(SkRect::Make(drawer.clipBounds()), fill,
                          DrawSource::FromPaint(paint, drawer.matrix()));
}

void RasterDevice::drawPoints(SkCanvas::PointMode mode, size_t count, const SkPoint pts[],
                              const SkPaint& original, const SkMatrix& ctm) {
    SkPaint storage;
    const SkPaint& paint = CanvasDrawer::settleMaskFilter(original, ctm, &storage);
    CanvasDrawer drawer(fState, ctm, paint);
    if (drawer.clipIsEmpty() || count == 0 || !pts) {
        return;
    }
    // As skia does, each point and each wide segment is its own draw: overlaps blend again, and
    // polygon segments meet without joins.
    bool hairline = paint.getStrokeWidth() == 0 && !paint.getPathEffect();
    if (mode == SkCanvas::kPoints_PointMode) {
        SkPaint fill = withStyle(paint, SkPaint::kFill_Style);
        SkScalar deviceRadius = deviceSquareRadius(paint, drawer.matrix());
        if (deviceRadius > 0) {
            DrawSource source = DrawSource::FromPaint(paint, drawer.matrix());
            SkRect clip = SkRect::Make(drawer.scanBounds());
            for (size_t i = 0; i < count; ++i) {
                SkPoint device = drawer.matrix().mapPoint(pts[i]);
                SkRect square = SkRect::MakeLTRB(device.fX - deviceRadius, device.fY - deviceRadius,
                                                 device.fX + deviceRadius, device.fY + deviceRadius);
                if (!paint.isAntiAlias() && deviceRadius <= 0.5f) {
                    // Aliased points at most a pixel wide light the pixel holding them.
                    square = SkRect::MakeXYWH(std::floor(device.fX), std::floor(device.fY), 1, 1);
                } else if (!square.intersect(clip)) {
                    continue;
                } else if (!paint.isAntiAlias()) {
                    square = SkRect::Make(roundFixed(square));
                }
                drawer.fillDeviceRect(square, fill, source);
            }
            return;
        }
        SkScalar radius = paint.getStrokeWidth() / 2;
        SkPath circle = SkPath::Circle(0, 0, radius);
        for (size_t i = 0; i < count; ++i) {
            if (paint.getStrokeCap() == SkPaint::kRound_Cap) {
                drawer.path(circle, fill, SkMatrix::Translate(pts[i].fX, pts[i].fY));
            } else {
                SkScalar left = pts[i].fX - radius, top = pts[i].fY - radius;
                drawer.rect(
                    SkRect::MakeLTRB(left, top, left + paint.getStrokeWidth(), top + paint.getStrokeWidth()),
                    fill);
            }
        }
        return;
    }
    SkPaint stroke = withStyle(paint, SkPaint::kStroke_Style);
    size_t step = mode == SkCanvas::kLines_PointMode ? 2 : 1;
    if (hairline) {
        // Hairline segments take no caps here, whatever the paint's.
        stroke.setStrokeCap(SkPaint::kButt_Cap);
        SkPath path;
        for (size_t i = 0; i + 1 < count; i += step) {
            if (mode == SkCanvas::kLines_PointMode || i == 0) {
                path.moveTo(pts[i]);
            }
            path.lineTo(pts[i + 1]);
        }
        drawer.path(path, stroke);
        return;
    }
    for (size_t i = 0; i + 1 < count; i += step) {
        drawer.path(SkPath::Line(pts[i], pts[i + 1]), stroke);
    }
}

void RasterDevice::drawRect(const SkRect& rect, const SkPaint& original, const SkMatrix& ctm) {
    SkPaint storage;
    const SkPaint& paint = CanvasDrawer::settleMaskFilter(original, ctm, &storage);
    CanvasDrawer drawer(fState, ctm, paint);
    if (!drawer.clipIsEmpty()) {
        drawer.rect(rect, paint);
    }
}

void RasterDevice::drawPath(const SkPath& path, const SkPaint& original, const SkMatrix& ctm) {
    SkPaint storage;
    const SkPaint& paint = CanvasDrawer::settleMaskFilter(original, ctm, &storage);
    CanvasDrawer drawer(fState, ctm, paint);
    if (!drawer.clipIsEmpty() && path.isFinite()) {
        drawer.path(path, paint);
    }
}

void RasterDevice::drawImageRect(const SkImage& image, const SkRect& source, const SkRect& target,
                                 const SkSamplingOptions& sampling, const SkPaint& original,
                                 SkCanvas::SrcRectConstraint constraint, const SkMatrix& ctm) {
    SkPaint storage;
    const SkPaint& paint = CanvasDrawer::settleMaskFilter(original, ctm, &storage);
    CanvasDrawer drawer(fState, ctm, paint);
    if (drawer.clipIsEmpty()) {
        return;
    }
    SkMatrix srcToDst = SkMatrix::RectToRect(source, target);
    SkPaint fill = withStyle(paint, SkPaint::kFill_Style);
    fill.setPathEffect(nullptr);
    fill.setShader(nullptr);
    SkMatrix total = SkMatrix::Concat(drawer.matrix(), srcToDst);
    SkRect device = drawer.matrix().mapRect(target);
    SkPixmap pixels;
    bool pixelAligned = total.isTranslate() && total.getTranslateX() == std::round(total.getTranslateX()) &&
                        total.getTranslateY() == std::round(total.getTranslateY()) &&
                        SkRect::Make(device.round()) == device && !sampling.useCubic && !image.isAlphaOnly();
    if (pixelAligned && image.peekPixels(&pixels)) {
        // Every pixel centre lands on a texel centre, so the pixels are read as they are.
        SkIPoint origin = {static_cast<int>(total.getTranslateX()), static_cast<int>(total.getTranslateY())};
        fill.setAntiAlias(false);
        DrawSource source = DrawSource::FromPixels(pixels, origin, fill.getAlphaf());
        source.colorFilter = asColorFilterBase(fill.getColorFilter());
        if (!fill.asBlendMode()) {
            source.blender = static_cast<const SkBlenderBase*>(fill.getBlender());
        }
        drawer.fillDeviceRect(device, fill, source);
        return;
    }
    sk_sp<SkImage> sampled = sk_ref_sp(&image);
    SkMatrix localMatrix = srcToDst;
    if (constraint == SkCanvas::kStrict_SrcRectConstraint && source != SkRect::Make(image.bounds())) {
        SkIRect subset = source.roundOut();
        sk_sp<SkImage> part = image.makeSubset(subset);
        if (!part) {
            return;
        }
        localMatrix.preTranslate(subset.fLeft, subset.fTop);
        sampled = std::move(part);
    }
    // Mipmap levels blur across the src edge, so the strict constraint samples the base image only.
    SkSamplingOptions options = sampling;
    if (constraint == SkCanvas::kStrict_SrcRectConstraint && sampling.mipmap != SkMipmapMode::kNone) {
        options = SkSamplingOptions(sampling.filter);
    }
    sk_sp<SkShader> imageShader =
        sampled->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, options, &localMatrix);
    if (image.isAlphaOnly()) {
        // Alpha-only images are masks for the paint's shader or colour.
        sk_sp<SkShader> paintShader =
            paint.getShader() ? paint.refShader() : SkShaders::Color(fill.getColor4f().makeOpaque(), nullptr);
        imageShader = SkShaders::Blend(SkBlendMode::kDstIn, std::move(paintShader), std::move(imageShader));
    }
    fill.setShader(std::move(imageShader));
    drawer.rect(target, fill);
}

void RasterDevice::drawVertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint,
                                const SkMatrix& ctm) {
    CanvasDrawer drawer(fState, ctm, paint);
    if (!drawer.clipIsEmpty()) {
        drawer.vertices(vertices, mode, paint);
    }
}

} // namespace skc

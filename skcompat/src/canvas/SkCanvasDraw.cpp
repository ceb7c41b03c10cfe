#include "include/core/SkCanvas.h"

#include "include/core/SkColorSpace.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkRRect.h"
#include "include/core/SkShader.h"
#include "src/canvas/CanvasState.h"
#include "src/canvas/DrawCoverage.h"
#include "src/canvas/VertexRasterizer.h"
#include "src/path/SkPathPriv.h"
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
    explicit CanvasDrawer(CanvasState& state)
        : fFrame(state.top()), fTarget(state.target()), fMatrix(state.top().matrix.asM33()) {}

    bool clipIsEmpty() const { return fFrame.clip.isEmpty(); }
    const SkMatrix& matrix() const { return fMatrix; }
    const SkIRect& clipBounds() const { return fFrame.clip.bounds(); }

    void coverage(const SkPaint& paint, const DrawSource& source, const SkIRect& bounds,
                  const std::function<void(SpanSink&)>& scan) {
        drawCoverage(source, fTarget, fFrame.clip, blendModeOf(paint), bounds, scan);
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
                             ? this->clipBounds()
                             : drawBounds(devicePath.getBounds(), this->clipBounds());
        this->coverage(paint, DrawSource::FromPaint(paint, fMatrix), bounds, [&](SpanSink& sink) {
            fillPath(devicePath, this->clipBounds(), paint.isAntiAlias(), sink);
        });
    }

    void hairlineDevicePath(const SkPath& devicePath, const SkPaint& paint) {
        SkIRect bounds = drawBounds(devicePath.getBounds(), this->clipBounds());
        DrawSource source = DrawSource::FromPaint(paint, fMatrix);
        strokeHairlineLayers(
            devicePath, this->clipBounds(), paint.isAntiAlias(), paint.getStrokeCap(),
            [&](const std::function<void(SpanSink&)>& scan) { this->coverage(paint, source, bounds, scan); });
    }

    void fillDeviceRect(const SkRect& deviceRect, const SkPaint& paint, const DrawSource& source) {
        this->coverage(paint, source, drawBounds(deviceRect, this->clipBounds()), [&](SpanSink& sink) {
            fillRect(deviceRect, this->clipBounds(), paint.isAntiAlias(), sink);
        });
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
};

} // namespace skc

using skc::CanvasDrawer;

void SkCanvas::drawColor(SkColor color, SkBlendMode mode) {
    this->drawColor(SkColor4f::FromColor(color), mode);
}

void SkCanvas::drawColor(const SkColor4f& color, SkBlendMode mode) {
    SkPaint paint(color);
    paint.setBlendMode(mode);
    this->drawPaint(paint);
}

void SkCanvas::drawPaint(const SkPaint& paint) {
    CanvasDrawer drawer(*fState);
    if (drawer.clipIsEmpty()) {
        return;
    }
    SkPaint fill = withStyle(paint, SkPaint::kFill_Style);
    fill.setAntiAlias(false);
    drawer.fillDeviceRect(SkRect::Make(drawer.clipBounds()), fill,
                          skc::DrawSource::FromPaint(paint, drawer.matrix()));
}

void SkCanvas::drawPoints(PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint) {
    CanvasDrawer drawer(*fState);
    if (drawer.clipIsEmpty() || count == 0 || !pts) {
        return;
    }
    // As skia does, each point and each wide segment is its own draw: overlaps blend again, and
    // polygon segments meet without joins.
    bool hairline = paint.getStrokeWidth() == 0 && !paint.getPathEffect();
    if (mode == kPoints_PointMode) {
        SkPaint fill = withStyle(paint, SkPaint::kFill_Style);
        SkScalar deviceRadius = deviceSquareRadius(paint, drawer.matrix());
        if (deviceRadius > 0) {
            skc::DrawSource source = skc::DrawSource::FromPaint(paint, drawer.matrix());
            SkRect clip = SkRect::Make(drawer.clipBounds());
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
    size_t step = mode == kLines_PointMode ? 2 : 1;
    if (hairline) {
        // Hairline segments take no caps here, whatever the paint's.
        stroke.setStrokeCap(SkPaint::kButt_Cap);
        SkPath path;
        for (size_t i = 0; i + 1 < count; i += step) {
            if (mode == kLines_PointMode || i == 0) {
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

void SkCanvas::drawLine(SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint) {
    const SkPoint points[2] = {{x0, y0}, {x1, y1}};
    this->drawPoints(kLines_PointMode, 2, points, paint);
}

void SkCanvas::drawRect(const SkRect& rect, const SkPaint& paint) {
    CanvasDrawer drawer(*fState);
    if (!drawer.clipIsEmpty()) {
        drawer.rect(rect, paint);
    }
}

void SkCanvas::drawOval(const SkRect& oval, const SkPaint& paint) {
    this->drawPath(SkPath::Oval(oval.makeSorted()), paint);
}

void SkCanvas::drawRRect(const SkRRect& rrect, const SkPaint& paint) {
    if (rrect.isRect()) {
        this->drawRect(rrect.rect(), paint);
    } else {
        this->drawPath(SkPath::RRect(rrect), paint);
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
    CanvasDrawer drawer(*fState);
    if (!drawer.clipIsEmpty() && path.isFinite()) {
        drawer.path(path, paint);
    }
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
    CanvasDrawer drawer(*fState);
    if (!image || drawer.clipIsEmpty() || !src.isFinite() || !dst.isFinite()) {
        return;
    }
    SkRect source = src.makeSorted();
    SkRect target = dst.makeSorted();
    if (source.isEmpty() || target.isEmpty()) {
        return;
    }
    // Only the part of src inside the image is drawn, into the matching part of dst.
    SkMatrix srcToDst = SkMatrix::RectToRect(source, target);
    SkRect inside = source;
    if (!inside.intersect(SkRect::Make(image->bounds()))) {
        return;
    }
    if (inside != source) {
        target = srcToDst.mapRect(inside);
        source = inside;
    }
    SkPaint fill = withStyle(paint ? *paint : SkPaint(), SkPaint::kFill_Style);
    fill.setPathEffect(nullptr);
    fill.setShader(nullptr);
    SkMatrix total = SkMatrix::Concat(drawer.matrix(), srcToDst);
    SkRect device = drawer.matrix().mapRect(target);
    SkPixmap pixels;
    bool pixelAligned = total.isTranslate() && total.getTranslateX() == std::round(total.getTranslateX()) &&
                        total.getTranslateY() == std::round(total.getTranslateY()) &&
                        SkRect::Make(device.round()) == device && !sampling.useCubic && !image->isAlphaOnly();
    if (pixelAligned && image->peekPixels(&pixels)) {
        // Every pixel centre lands on a texel centre, so the pixels are read as they are.
        SkIPoint origin = {static_cast<int>(total.getTranslateX()), static_cast<int>(total.getTranslateY())};
        fill.setAntiAlias(false);
        drawer.fillDeviceRect(device, fill, skc::DrawSource::FromPixels(pixels, origin, fill.getAlphaf()));
        return;
    }
    sk_sp<SkImage> sampled = sk_ref_sp(image);
    SkMatrix localMatrix = srcToDst;
    if (constraint == kStrict_SrcRectConstraint && source != SkRect::Make(image->bounds())) {
        SkIRect subset = source.roundOut();
        sk_sp<SkImage> part = image->makeSubset(subset);
        if (!part) {
            return;
        }
        localMatrix.preTranslate(subset.fLeft, subset.fTop);
        sampled = std::move(part);
    }
    // Mipmap levels blur across the src edge, so the strict constraint samples the base image only.
    SkSamplingOptions options = sampling;
    if (constraint == kStrict_SrcRectConstraint && sampling.mipmap != SkMipmapMode::kNone) {
        options = SkSamplingOptions(sampling.filter);
    }
    sk_sp<SkShader> imageShader =
        sampled->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, options, &localMatrix);
    if (image->isAlphaOnly()) {
        // Alpha-only images are masks for the paint's shader or colour.
        sk_sp<SkShader> paintShader = paint && paint->getShader()
                                          ? paint->refShader()
                                          : SkShaders::Color(fill.getColor4f().makeOpaque(), nullptr);
        imageShader = SkShaders::Blend(SkBlendMode::kDstIn, std::move(paintShader), std::move(imageShader));
    }
    fill.setShader(std::move(imageShader));
    drawer.rect(target, fill);
}

void SkCanvas::drawVertices(const SkVertices* vertices, SkBlendMode mode, const SkPaint& paint) {
    CanvasDrawer drawer(*fState);
    if (vertices && !drawer.clipIsEmpty()) {
        drawer.vertices(*vertices, mode, paint);
    }
}

#include "src/svg/SvgDevice.h"

#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkStream.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/encode/SkPngEncoder.h"
#include "include/svg/SkSVGCanvas.h"
#include "include/utils/SkParsePath.h"
#include "src/shaders/SkShaderBase.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace skc {

namespace {

// Blend modes SVG draws with CSS's mix-blend-mode; null for the others.
const char* cssBlendMode(SkBlendMode mode) {
    switch (mode) {
    case SkBlendMode::kMultiply:
        return "multiply";
    case SkBlendMode::kScreen:
        return "screen";
    case SkBlendMode::kOverlay:
        return "overlay";
    case SkBlendMode::kDarken:
        return "darken";
    case SkBlendMode::kLighten:
        return "lighten";
    case SkBlendMode::kColorDodge:
        return "color-dodge";
    case SkBlendMode::kColorBurn:
        return "color-burn";
    case SkBlendMode::kHardLight:
        return "hard-light";
    case SkBlendMode::kSoftLight:
        return "soft-light";
    case SkBlendMode::kDifference:
        return "difference";
    case SkBlendMode::kExclusion:
        return "exclusion";
    case SkBlendMode::kHue:
        return "hue";
    case SkBlendMode::kSaturation:
        return "saturation";
    case SkBlendMode::kColor:
        return "color";
    case SkBlendMode::kLuminosity:
        return "luminosity";
    default:
        return nullptr;
    }
}

std::string rgb(const SkColor4f& color) {
    const auto channel = [](float v) {
        return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
    };
    return "rgb(" + channel(color.fR) + "," + channel(color.fG) + "," + channel(color.fB) + ")";
}

std::string base64(const SkData& data) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    const uint8_t* bytes = data.bytes();
    size_t size = data.size();
    for (size_t i = 0; i < size; i += 3) {
        uint32_t n = uint32_t{bytes[i]} << 16;
        if (i + 1 < size) {
            n |= uint32_t{bytes[i + 1]} << 8;
        }
        if (i + 2 < size) {
            n |= bytes[i + 2];
        }
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += i + 1 < size ? kAlphabet[n >> 6 & 63] : '=';
        out += i + 2 < size ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// A paint's blend mode, when it is one (runtime blenders are not).
bool blendModeOf(const SkPaint& paint, SkBlendMode* mode) {
    std::optional<SkBlendMode> m = paint.asBlendMode();
    if (!m) {
        return false;
    }
    *mode = *m;
    return true;
}

} // namespace

SvgDevice::SvgDevice(const SkRect& bounds, SkWStream* stream, uint32_t flags)
    : fWriter(stream, !(flags & SkSVGCanvas::kNoPrettyXML_Flag)), fFlags(flags), fBounds(bounds) {
    fLevels.push_back({{}, bounds.isFinite() ? bounds.roundOut() : SkIRect::MakeEmpty(), 0, false});
    fWriter.declaration();
    fWriter.start("svg");
    fWriter.attribute("xmlns", "http://www.w3.org/2000/svg");
    fWriter.attribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    fWriter.attribute("width", bounds.width());
    fWriter.attribute("height", bounds.height());
    if (bounds.fLeft != 0 || bounds.fTop != 0) {
        fWriter.attribute("viewBox", SvgWriter::Number(bounds.fLeft) + " " + SvgWriter::Number(bounds.fTop) +
                                         " " + SvgWriter::Number(bounds.width()) + " " +
                                         SvgWriter::Number(bounds.height()));
    }
}

SvgDevice::~SvgDevice() {
    while (fWriter.depth() > 0) {
        fWriter.end();
    }
}

SkImageInfo SvgDevice::imageInfo() const {
    return SkImageInfo::MakeUnknown(static_cast<int>(std::ceil(fBounds.width())),
                                    static_cast<int>(std::ceil(fBounds.height())));
}

sk_sp<SkSurface> SvgDevice::makeSurface(const SkImageInfo&, const SkSurfaceProps*) {
    return nullptr;
}

SkIRect SvgDevice::clipBounds() const {
    return this->top().bounds;
}

SkMatrix SvgDevice::captureMatrix(const SkMatrix& ctm) const {
    return SkMatrix::Concat(SkMatrix::Translate(-fCapture->origin.fX, -fCapture->origin.fY), ctm);
}

void SvgDevice::beginCapture() {
    fCapture = std::make_unique<Capture>();
    SkIRect area = this->top().bounds;
    fCapture->origin = {area.fLeft, area.fTop};
    if (area.isEmpty() ||
        !fCapture->bitmap.tryAllocPixels(SkImageInfo::MakeN32Premul(area.width(), area.height()))) {
        fCapture->bitmap.reset();
    } else {
        fCapture->bitmap.eraseColor(SK_ColorTRANSPARENT);
    }
    fCapture->device = std::make_unique<RasterDevice>(fCapture->bitmap);
}

void SvgDevice::endCapture() {
    std::unique_ptr<Capture> capture = std::move(fCapture);
    if (capture->bitmap.drawsNothing()) {
        return;
    }
    capture->bitmap.setImmutable();
    sk_sp<SkImage> image = SkImage::MakeFromBitmap(capture->bitmap);
    if (image) {
        SkRect dst =
            SkRect::MakeXYWH(capture->origin.fX, capture->origin.fY, image->width(), image->height());
        this->writeImage(*image, dst, 1, SkMatrix::I());
    }
}

template <typename Draw> void SvgDevice::drawAsImage(const SkMatrix& ctm, Draw draw) {
    if (fCapture) {
        draw(*fCapture->device, this->captureMatrix(ctm));
        return;
    }
    this->beginCapture();
    draw(*fCapture->device, this->captureMatrix(ctm));
    this->endCapture();
}

void SvgDevice::save() {
    if (fCapture) {
        fCapture->device->save();
    }
    Level level = this->top();
    level.groups = 0;
    level.startedCapture = false;
    fLevels.push_back(std::move(level));
}

void SvgDevice::saveLayer(const SkCanvas::SaveLayerRec& rec, const SkMatrix& ctm) {
    const SkPaint* paint = rec.fPaint;
    SkBlendMode mode = SkBlendMode::kSrcOver;
    bool plain =
        !paint || (!paint->getImageFilter() && !paint->getColorFilter() && blendModeOf(*paint, &mode) &&
                   (mode == SkBlendMode::kSrcOver || cssBlendMode(mode)));
    if (fCapture || !plain) {
        Level level = this->top();
        level.groups = 0;
        level.startedCapture = !fCapture;
        if (!fCapture) {
            this->beginCapture();
        }
        fLevels.push_back(std::move(level));
        fCapture->device->saveLayer(rec, this->captureMatrix(ctm));
        return;
    }
    this->save();
    this->openClips();
    fWriter.start("g");
    if (paint && paint->getAlphaf() < 1) {
        fWriter.attribute("opacity", paint->getAlphaf());
    }
    if (const char* css = cssBlendMode(mode)) {
        fWriter.attribute("style", std::string("mix-blend-mode:") + css);
    }
    this->top().groups = fClipGroups + 1;
    fClipGroups = 0;
    if (rec.fBounds) {
        this->addClip(SkPath::Rect(*rec.fBounds), SkClipOp::kIntersect, false, ctm);
    }
}

void SvgDevice::restore() {
    Level level = std::move(fLevels.back());
    fLevels.pop_back();
    if (fCapture) {
        fCapture->device->restore();
        if (level.startedCapture) {
            this->endCapture();
        }
        return;
    }
    for (int i = 0; i < level.groups; ++i) {
        fWriter.end();
    }
}

void SvgDevice::clipRect(const SkRect& rect, SkClipOp op, bool antiAlias, const SkMatrix& ctm) {
    this->clipPath(SkPath::Rect(rect), op, antiAlias, ctm);
}

void SvgDevice::clipPath(const SkPath& path, SkClipOp op, bool antiAlias, const SkMatrix& ctm) {
    if (fCapture) {
        fCapture->device->clipPath(path, op, antiAlias, this->captureMatrix(ctm));
    }
    this->addClip(path, op, antiAlias, ctm);
}

void SvgDevice::addClip(const SkPath& original, SkClipOp op, bool antiAlias, const SkMatrix& ctm) {
    SkPath path = original;
    if (path.isInverseFillType()) {
        // Inside an inverse path is outside the plain one.
        path.toggleInverseFillType();
        op = op == SkClipOp::kIntersect ? SkClipOp::kDifference : SkClipOp::kIntersect;
    }
    bool intersect = op == SkClipOp::kIntersect;
    if (intersect) {
        SkRect device = ctm.mapRect(path.getBounds());
        SkIRect& bounds = this->top().bounds;
        if (!device.isFinite() || !bounds.intersect(device.roundOut().makeOutset(1, 1))) {
            bounds.setEmpty();
        }
    }
    if (fCapture) {
        return;
    }
    std::string id = this->nextId(intersect ? "clip" : "mask");
    fWriter.start("defs");
    fWriter.start(intersect ? "clipPath" : "mask");
    fWriter.attribute("id", id);
    if (!intersect) {
        fWriter.attribute("maskUnits", "userSpaceOnUse");
        for (const char* name : {"x", "y"}) {
            fWriter.attribute(name, name[0] == 'x' ? fBounds.fLeft : fBounds.fTop);
        }
        fWriter.attribute("width", fBounds.width());
        fWriter.attribute("height", fBounds.height());
        fWriter.start("rect");
        fWriter.attribute("x", fBounds.fLeft);
        fWriter.attribute("y", fBounds.fTop);
        fWriter.attribute("width", fBounds.width());
        fWriter.attribute("height", fBounds.height());
        fWriter.attribute("fill", "white");
        fWriter.end();
    }
    fWriter.start("path");
    fWriter.attribute("d", SkParsePath::ToSVGString(path).c_str());
    if (!ctm.isIdentity()) {
        fWriter.attribute("transform", SvgWriter::Matrix(ctm));
    }
    if (path.getFillType() == SkPathFillType::kEvenOdd) {
        fWriter.attribute(intersect ? "clip-rule" : "fill-rule", "evenodd");
    }
    if (!intersect) {
        fWriter.attribute("fill", "black");
    }
    if (!antiAlias) {
        fWriter.attribute("shape-rendering", "crispEdges");
    }
    fWriter.end();
    fWriter.end();
    fWriter.end();
    this->top().clips.push_back({intersect ? "clip-path" : "mask", id});
}

void SvgDevice::openClips() {
    for (const Clip& clip : this->top().clips) {
        fWriter.start("g");
        fWriter.attribute(clip.attribute.c_str(), "url(#" + clip.id + ")");
        ++fClipGroups;
    }
}

void SvgDevice::closeClips() {
    for (; fClipGroups > 0; --fClipGroups) {
        fWriter.end();
    }
}

bool SvgDevice::expressible(const SkPaint& paint, const SkMatrix& ctm) const {
    SkBlendMode mode;
    if (ctm.hasPerspective() || paint.getColorFilter() || paint.getMaskFilter() || paint.getImageFilter() ||
        !blendModeOf(paint, &mode)) {
        return false;
    }
    if (const SkShader* shader = paint.getShader()) {
        GradientInfo info;
        return asShaderBase(shader)->asGradient(&info) && info.tileMode != SkTileMode::kDecal &&
               !(info.flags & SkGradientShader::kInterpolateColorsInPremul_Flag) &&
               !info.localMatrix.hasPerspective();
    }
    return true;
}

std::string SvgDevice::gradientFill(const SkPaint& paint) {
    GradientInfo info;
    if (!paint.getShader() || !asShaderBase(paint.getShader())->asGradient(&info)) {
        return {};
    }
    std::string id = this->nextId("gradient");
    bool linear = info.kind == GradientInfo::Kind::kLinear;
    fWriter.start("defs");
    fWriter.start(linear ? "linearGradient" : "radialGradient");
    fWriter.attribute("id", id);
    fWriter.attribute("gradientUnits", "userSpaceOnUse");
    if (linear) {
        fWriter.attribute("x1", info.points[0].fX);
        fWriter.attribute("y1", info.points[0].fY);
        fWriter.attribute("x2", info.points[1].fX);
        fWriter.attribute("y2", info.points[1].fY);
    } else {
        fWriter.attribute("cx", info.points[0].fX);
        fWriter.attribute("cy", info.points[0].fY);
        fWriter.attribute("r", info.radius);
    }
    if (info.tileMode != SkTileMode::kClamp) {
        fWriter.attribute("spreadMethod", info.tileMode == SkTileMode::kRepeat ? "repeat" : "reflect");
    }
    if (!info.localMatrix.isIdentity()) {
        fWriter.attribute("gradientTransform", SvgWriter::Matrix(info.localMatrix));
    }
    size_t count = info.colors.size();
    for (size_t i = 0; i < count; ++i) {
        float offset = info.positions.empty() ? static_cast<float>(i) / static_cast<float>(count - 1)
                                              : info.positions[i];
        fWriter.start("stop");
        fWriter.attribute("offset", offset);
        fWriter.attribute("stop-color", rgb(info.colors[i]));
        if (info.colors[i].fA < 1) {
            fWriter.attribute("stop-opacity", info.colors[i].fA);
        }
        fWriter.end();
    }
    fWriter.end();
    fWriter.end();
    return "url(#" + id + ")";
}

void SvgDevice::writePath(const SkPath& path, const SkPaint& original, const SkMatrix& ctm) {
    SkPaint paint = original;
    SkPath geometry = path;
    if (paint.getPathEffect()) {
        SkPath outline;
        bool filled = paint.getFillPath(path, &outline, nullptr, ctm);
        geometry = outline;
        paint.setPathEffect(nullptr);
        paint.setStyle(filled ? SkPaint::kFill_Style : SkPaint::kStroke_Style);
        if (!filled) {
            paint.setStrokeWidth(0);
        }
    }
    std::string value = paint.getShader() ? this->gradientFill(paint) : rgb(paint.getColor4f());
    this->openClips();
    fWriter.start("path");
    SkParsePath::PathEncoding encoding = fFlags & SkSVGCanvas::kRelativePathEncoding_Flag
                                             ? SkParsePath::PathEncoding::Relative
                                             : SkParsePath::PathEncoding::Absolute;
    fWriter.attribute("d", SkParsePath::ToSVGString(geometry, encoding).c_str());
    if (!ctm.isIdentity()) {
        fWriter.attribute("transform", SvgWriter::Matrix(ctm));
    }
    float opacity = paint.getAlphaf();
    bool fill = paint.getStyle() != SkPaint::kStroke_Style;
    bool stroke = paint.getStyle() != SkPaint::kFill_Style;
    fWriter.attribute("fill", fill ? value : "none");
    if (fill && opacity < 1) {
        fWriter.attribute("fill-opacity", opacity);
    }
    if (fill && geometry.getFillType() == SkPathFillType::kEvenOdd) {
        fWriter.attribute("fill-rule", "evenodd");
    }
    if (stroke) {
        fWriter.attribute("stroke", value);
        if (opacity < 1) {
            fWriter.attribute("stroke-opacity", opacity);
        }
        if (paint.getStrokeWidth() == 0) {
            // Hairlines are a device pixel wide whatever the matrix.
            fWriter.attribute("stroke-width", 1.0f);
            fWriter.attribute("vector-effect", "non-scaling-stroke");
        } else {
            fWriter.attribute("stroke-width", paint.getStrokeWidth());
        }
        static const char* const kCaps[] = {"butt", "round", "square"};
        static const char* const kJoins[] = {"miter", "round", "bevel"};
        if (paint.getStrokeCap() != SkPaint::kButt_Cap) {
            fWriter.attribute("stroke-linecap", kCaps[paint.getStrokeCap()]);
        }
        if (paint.getStrokeJoin() != SkPaint::kMiter_Join) {
            fWriter.attribute("stroke-linejoin", kJoins[paint.getStrokeJoin()]);
        } else if (paint.getStrokeMiter() != 4) {
            fWriter.attribute("stroke-miterlimit", paint.getStrokeMiter());
        }
    }
    if (!paint.isAntiAlias()) {
        fWriter.attribute("shape-rendering", "crispEdges");
    }
    SkBlendMode mode;
    if (blendModeOf(paint, &mode)) {
        if (const char* css = cssBlendMode(mode)) {
            fWriter.attribute("style", std::string("mix-blend-mode:") + css);
        }
    }
    fWriter.end();
    this->closeClips();
}

void SvgDevice::writeImage(const SkImage& image, const SkRect& dst, float opacity, const SkMatrix& ctm) {
    SkPixmap pixels;
    SkDynamicMemoryWStream png;
    if (!image.peekPixels(&pixels) || !SkPngEncoder::Encode(&png, pixels, {})) {
        return;
    }
    sk_sp<SkData> data = png.detachAsData();
    this->openClips();
    fWriter.start("image");
    fWriter.attribute("x", dst.fLeft);
    fWriter.attribute("y", dst.fTop);
    fWriter.attribute("width", dst.width());
    fWriter.attribute("height", dst.height());
    fWriter.attribute("preserveAspectRatio", "none");
    if (!ctm.isIdentity()) {
        fWriter.attribute("transform", SvgWriter::Matrix(ctm));
    }
    if (opacity < 1) {
        fWriter.attribute("opacity", opacity);
    }
    fWriter.attribute("xlink:href", "data:image/png;base64," + base64(*data));
    fWriter.end();
    this->closeClips();
}

void SvgDevice::drawPaint(const SkPaint& paint, const SkMatrix& ctm) {
    SkMatrix inverse;
    if (fCapture || !this->expressible(paint, ctm) || !ctm.invert(&inverse)) {
        this->drawAsImage(ctm, [&](RasterDevice& device, const SkMatrix& m) { device.drawPaint(paint, m); });
        return;
    }
    SkPaint fill = paint;
    fill.setStyle(SkPaint::kFill_Style);
    fill.setPathEffect(nullptr);
    this->writePath(SkPath::Rect(inverse.mapRect(SkRect::Make(this->top().bounds))), fill, ctm);
}

void SvgDevice::drawRect(const SkRect& rect, const SkPaint& paint, const SkMatrix& ctm) {
    if (fCapture || !this->expressible(paint, ctm)) {
        this->drawAsImage(ctm,
                          [&](RasterDevice& device, const SkMatrix& m) { device.drawRect(rect, paint, m); });
        return;
    }
    this->writePath(SkPath::Rect(rect), paint, ctm);
}

void SvgDevice::drawPath(const SkPath& path, const SkPaint& paint, const SkMatrix& ctm) {
    if (fCapture || !this->expressible(paint, ctm) || path.isInverseFillType()) {
        this->drawAsImage(ctm,
                          [&](RasterDevice& device, const SkMatrix& m) { device.drawPath(path, paint, m); });
        return;
    }
    this->writePath(path, paint, ctm);
}

void SvgDevice::drawPoints(SkCanvas::PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint,
                           const SkMatrix& ctm) {
    if (fCapture || !this->expressible(paint, ctm) || mode == SkCanvas::kPoints_PointMode) {
        this->drawAsImage(ctm, [&](RasterDevice& device, const SkMatrix& m) {
            device.drawPoints(mode, count, pts, paint, m);
        });
        return;
    }
    SkPath path;
    for (size_t i = 0; i + 1 < count; i += mode == SkCanvas::kLines_PointMode ? 2 : 1) {
        if (mode == SkCanvas::kLines_PointMode || i == 0) {
            path.moveTo(pts[i]);
        }
        path.lineTo(pts[i + 1]);
    }
    SkPaint stroke = paint;
    stroke.setStyle(SkPaint::kStroke_Style);
    this->writePath(path, stroke, ctm);
}

void SvgDevice::drawImageRect(const SkImage& image, const SkRect& src, const SkRect& dst,
                              const SkSamplingOptions& sampling, const SkPaint& paint,
                              SkCanvas::SrcRectConstraint constraint, const SkMatrix& ctm) {
    bool wholePixels = SkRect::Make(src.round()) == src;
    if (fCapture || !wholePixels || image.isAlphaOnly() || paint.getShader() ||
        !this->expressible(paint, ctm)) {
        this->drawAsImage(ctm, [&](RasterDevice& device, const SkMatrix& m) {
            device.drawImageRect(image, src, dst, sampling, paint, constraint, m);
        });
        return;
    }
    sk_sp<SkImage> part = image.makeSubset(src.round());
    if (part) {
        this->writeImage(*part, dst, paint.getAlphaf(), ctm);
    }
}

void SvgDevice::drawVertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint,
                             const SkMatrix& ctm) {
    this->drawAsImage(
        ctm, [&](RasterDevice& device, const SkMatrix& m) { device.drawVertices(vertices, mode, paint, m); });
}

} // namespace skc

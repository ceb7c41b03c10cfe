#include "src/canvas/Compositor.h"

#include "src/pipeline/Blend.h"
#include "src/pipeline/PixelSpan.h"

#include <algorithm>

namespace skc {

namespace {

void scaleSpan(ColorSpan& span, const float* coverage, int count) {
    for (int i = 0; i < count; ++i) {
        span.r[i] *= coverage[i];
        span.g[i] *= coverage[i];
        span.b[i] *= coverage[i];
        span.a[i] *= coverage[i];
    }
}

// dst = dst + (result - dst) * coverage, skia's way of applying coverage to the other blends.
void lerpSpan(ColorSpan& dst, const ColorSpan& result, const float* coverage, int count) {
    for (int i = 0; i < count; ++i) {
        dst.r[i] += (result.r[i] - dst.r[i]) * coverage[i];
        dst.g[i] += (result.g[i] - dst.g[i]) * coverage[i];
        dst.b[i] += (result.b[i] - dst.b[i]) * coverage[i];
        dst.a[i] += (result.a[i] - dst.a[i]) * coverage[i];
    }
}

// Modes whose result is linear in the source, where scaling the source by coverage equals the lerp,
// plus kPlus, which skia also treats this way though its clamp makes the two differ.
bool scalesSourceByCoverage(SkBlendMode mode) {
    switch (mode) {
    case SkBlendMode::kDst:
    case SkBlendMode::kSrcOver:
    case SkBlendMode::kDstOver:
    case SkBlendMode::kDstOut:
    case SkBlendMode::kSrcATop:
    case SkBlendMode::kXor:
    case SkBlendMode::kPlus:
        return true;
    default:
        return false;
    }
}

void clearSpan(ColorSpan& span, int count) {
    std::fill_n(span.r, count, 0.0f);
    std::fill_n(span.g, count, 0.0f);
    std::fill_n(span.b, count, 0.0f);
    std::fill_n(span.a, count, 0.0f);
}

} // namespace

Compositor::Compositor(const DrawTarget& target, const DeviceClip& clip, SkBlendMode mode, bool srcOpaque,
                       const SkBlenderBase* blender)
    : fTarget(target), fClip(clip), fMode(mode),
      fOverwrites(!blender && (mode == SkBlendMode::kSrc || mode == SkBlendMode::kClear ||
                               (srcOpaque && mode == SkBlendMode::kSrcOver))),
      fBlender(blender ? blender->makeContext() : nullptr) {}

void Compositor::composite(int y, int x, int count, const uint8_t* coverage, ColorSpan& src) {
    const uint8_t* mask = fClip.maskRow(y, x);
    int px = x - fTarget.origin.fX;
    int py = y - fTarget.origin.fY;
    if (fBlender) {
        this->compositeBlender(px, py, count, coverage, mask, src);
        return;
    }
    if (!coverage && !mask) {
        if (fOverwrites) {
            if (fMode == SkBlendMode::kClear) {
                clearSpan(src, count);
            }
            storeSpan(fTarget.pixmap, px, py, count, src);
            return;
        }
        loadSpan(fTarget.pixmap, px, py, count, fDst);
        blendSpan(fMode, src, fDst, count);
        storeSpan(fTarget.pixmap, px, py, count, fDst);
        return;
    }
    constexpr float kScale = 1.0f / (255 * 255);
    if (coverage && mask) {
        for (int i = 0; i < count; ++i) {
            fCoverage[i] = static_cast<float>(coverage[i] * mask[i]) * kScale;
        }
    } else {
        const uint8_t* single = coverage ? coverage : mask;
        for (int i = 0; i < count; ++i) {
            fCoverage[i] = static_cast<float>(single[i]) * (1.0f / 255);
        }
    }
    loadSpan(fTarget.pixmap, px, py, count, fDst);
    if (scalesSourceByCoverage(fMode)) {
        scaleSpan(src, fCoverage, count);
        blendSpan(fMode, src, fDst, count);
    } else {
        std::copy_n(fDst.r, count, fBlended.r);
        std::copy_n(fDst.g, count, fBlended.g);
        std::copy_n(fDst.b, count, fBlended.b);
        std::copy_n(fDst.a, count, fBlended.a);
        blendSpan(fMode, src, fBlended, count);
        lerpSpan(fDst, fBlended, fCoverage, count);
    }
    storeSpan(fTarget.pixmap, px, py, count, fDst);
}

// A blender's result replaces the destination where covered, and is mixed with it by partial
// coverage, as skia does for blenders that are not plain modes.
void Compositor::compositeBlender(int px, int py, int count, const uint8_t* coverage, const uint8_t* mask,
                                  const ColorSpan& src) {
    loadSpan(fTarget.pixmap, px, py, count, fDst);
    std::copy_n(fDst.r, count, fBlended.r);
    std::copy_n(fDst.g, count, fBlended.g);
    std::copy_n(fDst.b, count, fBlended.b);
    std::copy_n(fDst.a, count, fBlended.a);
    fBlender->blendSpan(src, fBlended, count);
    if (!coverage && !mask) {
        storeSpan(fTarget.pixmap, px, py, count, fBlended);
        return;
    }
    for (int i = 0; i < count; ++i) {
        int c = (coverage ? coverage[i] : 255) * (mask ? mask[i] : 255);
        fCoverage[i] = static_cast<float>(c) * (1.0f / (255 * 255));
    }
    lerpSpan(fDst, fBlended, fCoverage, count);
    storeSpan(fTarget.pixmap, px, py, count, fDst);
}

} // namespace skc

#include "src/canvas/PaintBlitter.h"

#include "src/filters/SkColorFilterBase.h"
#include "src/pipeline/PixelSpan.h"
#include "src/shaders/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skc {

namespace {

bool isPremul8888(const SkPixmap& pixmap) {
    return (pixmap.colorType() == kRGBA_8888_SkColorType || pixmap.colorType() == kBGRA_8888_SkColorType) &&
           pixmap.alphaType() == kPremul_SkAlphaType;
}

// Spans this short are blended pixel by pixel right here.
constexpr int kShortSpan = 4;

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

PaintBlitter::PaintBlitter(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                           SkBlendMode mode)
    : fSource(source), fCompositor(target, clip, mode, source.isOpaque(), source.blender) {
    if (source.kind == DrawSource::Kind::kShader) {
        fShaderContext = source.shader->makeContext(source.shaderRec);
    }
    const SkPixmap& dst = target.pixmap;
    const bool floatTarget =
        dst.colorType() == kRGBA_F16_SkColorType || dst.colorType() == kRGBA_F32_SkColorType;
    if (source.kind == DrawSource::Kind::kSolid && !floatTarget) {
        // A colour filter may have left the paint's colour out of range; 8-bit targets take it pinned.
        ColorSpan one;
        one.r[0] = fSource.color.fR;
        one.g[0] = fSource.color.fG;
        one.b[0] = fSource.color.fB;
        one.a[0] = fSource.color.fA;
        clampPremulSpan(one, 1);
        fSource.color = {one.r[0], one.g[0], one.b[0], one.a[0]};
    }
    if (fCompositor.overwritesOpaque() && source.kind == DrawSource::Kind::kSolid) {
        // Stored through the pipeline so the fast path rounds exactly as the slow one would.
        SkPixmap pixel(dst.info().makeWH(1, 1), fDirectPixel, sizeof(fDirectPixel));
        SkPMColor4f color = mode == SkBlendMode::kClear ? SkPMColor4f{0, 0, 0, 0} : fSource.color;
        fSrc.r[0] = color.fR;
        fSrc.g[0] = color.fG;
        fSrc.b[0] = color.fB;
        fSrc.a[0] = color.fA;
        storeSpan(pixel, 0, 0, 1, fSrc);
        fHasDirectPixel = true;
    }
    fClampShader = source.kind == DrawSource::Kind::kShader && !floatTarget;
    fCopyPixels = fCompositor.overwritesOpaque() && source.kind == DrawSource::Kind::kPixels &&
                  source.alpha == 1 && !source.colorFilter && mode != SkBlendMode::kClear &&
                  source.pixels.colorType() == dst.colorType() &&
                  source.pixels.alphaType() == dst.alphaType();

    fDstPixels = static_cast<uint8_t*>(dst.writable_addr());
    fDstBytes = static_cast<size_t>(dst.info().bytesPerPixel());
    fDstRowBytes = dst.rowBytes();
    fDstOrigin = target.origin;
    fDstBottom = target.origin.fY + dst.height();
    // A runtime blender replaces the mode and works on float colours.
    const bool lowpMode = !source.blender && (mode == SkBlendMode::kSrcOver || mode == SkBlendMode::kSrc);
    // Colour filters work on float colours, so their draws take the float pipeline.
    const bool lowpSource =
        !source.colorFilter && (source.kind != DrawSource::Kind::kPixels || isPremul8888(source.pixels));
    fLowp = lowpMode && lowpSource && isPremul8888(dst);
    if (fLowp) {
        fLowpMode = mode == SkBlendMode::kSrc ? LowpMode::kSrc : LowpMode::kSrcOver;
        fRedFirst = dst.colorType() == kRGBA_8888_SkColorType;
        const SkPMColor4f& c = source.color;
        const uint32_t first = toByte(fRedFirst ? c.fR : c.fB), third = toByte(fRedFirst ? c.fB : c.fR);
        fLowpSolid = first | uint32_t(toByte(c.fG)) << 8 | third << 16 | uint32_t(toByte(c.fA)) << 24;
        fPixelsSwapped =
            source.kind == DrawSource::Kind::kPixels && source.pixels.colorType() != dst.colorType();
        fPixelsAlpha = toByte(source.alpha);
        fSolidLowp = source.kind == DrawSource::Kind::kSolid && !fCompositor.clip().hasMask();
    }
}

PaintBlitter::~PaintBlitter() = default;

void PaintBlitter::prefetchBelow(int y, int x, int count) {
    // Shapes continue down: the row below is asked for next, usually around the same columns, and it is
    // rarely in cache when a draw starts there.
    if (y + 3 < fDstBottom) {
        const uint8_t* below = fDstPixels + size_t(y + 3 - fDstOrigin.fY) * fDstRowBytes;
        const uint8_t* first = below + size_t(x - fDstOrigin.fX) * fDstBytes;
        const uint8_t* last = below + size_t(x + count - 1 - fDstOrigin.fX) * fDstBytes;
        for (const uint8_t* p = first; p < last; p += 64) {
            __builtin_prefetch(p, 1);
        }
        __builtin_prefetch(last, 1);
    }
}

void PaintBlitter::prefetchTop(const SkIRect& area) const {
    // About as many lines as the core keeps misses in flight.
    constexpr int kLines = 32;
    const int bottom = std::min(area.fBottom, fDstBottom);
    const size_t firstByte = size_t(area.fLeft - fDstOrigin.fX) * fDstBytes;
    const size_t lastByte = size_t(area.fRight - 1 - fDstOrigin.fX) * fDstBytes;
    // Wide areas (strokes, outlines, large shapes) use little of their top rows.
    constexpr size_t kMaxRowBytes = 8 * 64;
    if (lastByte - firstByte > kMaxRowBytes) {
        return;
    }
    int lines = 0;
    for (int y = area.fTop; y < bottom && lines < kLines; ++y) {
        const uint8_t* row = fDstPixels + size_t(y - fDstOrigin.fY) * fDstRowBytes;
        for (size_t b = firstByte & ~size_t(63); b <= lastByte && lines < kLines; b += 64, ++lines) {
            __builtin_prefetch(row + b, 1);
        }
    }
}

void PaintBlitter::blitRun(int y, int x, int count, uint8_t coverage) {
    if (fSolidLowp) {
        uint32_t* dst = this->dstRow32(y, x);
        if (count <= kShortSpan && fLowpMode == LowpMode::kSrcOver && coverage != 255) {
            const LowpSolidOver solid(fLowpSolid, coverage);
            for (int i = 0; i < count; ++i) {
                dst[i] = solid.over(dst[i]);
            }
            return;
        }
        if (count <= kShortSpan && fLowpMode == LowpMode::kSrc) {
            for (int i = 0; i < count; ++i) {
                dst[i] = lowpBlendPixel(fLowpMode, fLowpSolid, dst[i], coverage);
            }
            return;
        }
        this->prefetchBelow(y, x, count);
        if (coverage == 255 && fHasDirectPixel) {
            uint32_t pixel;
            std::memcpy(&pixel, fDirectPixel, sizeof(pixel));
            lowpFill(dst, pixel, count);
        } else if (coverage == 255) {
            lowpBlendRow(fLowpMode, dst, nullptr, fLowpSolid, nullptr, count);
        } else if (coverage != 0) {
            lowpBlendRowConstant(fLowpMode, dst, nullptr, fLowpSolid, coverage, count);
        }
        return;
    }
    if (coverage == 0 || this->drawsNothing()) {
        return;
    }
    this->prefetchBelow(y, x, count);
    if (coverage == 255 && !fCompositor.clip().hasMask() && this->writeDirect(y, x, count)) {
        return;
    }
    if (fLowp) {
        if (fSource.kind == DrawSource::Kind::kSolid && !fCompositor.clip().hasMask()) {
            this->blitLowp(y, x, count, nullptr, coverage);
            return;
        }
        while (count > 0) {
            const int n = std::min(count, kMaxSpan);
            this->blitLowp(y, x, n, nullptr, coverage);
            x += n;
            count -= n;
        }
        return;
    }
    if (coverage != 255) {
        std::memset(fRunCoverage, coverage, std::min(count, kMaxSpan));
    }
    while (count > 0) {
        int n = std::min(count, kMaxSpan);
        this->blitSpan(y, x, n, coverage == 255 ? nullptr : fRunCoverage);
        x += n;
        count -= n;
    }
}

void PaintBlitter::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
    if (fSolidLowp) {
        uint32_t* dst = this->dstRow32(y, x);
        if (count <= kShortSpan) {
            for (int i = 0; i < count; ++i) {
                dst[i] = lowpBlendPixel(fLowpMode, fLowpSolid, dst[i], coverage[i]);
            }
            return;
        }
        this->prefetchBelow(y, x, count);
        lowpBlendRow(fLowpMode, dst, nullptr, fLowpSolid, coverage, count);
        return;
    }
    if (this->drawsNothing()) {
        return;
    }
    this->prefetchBelow(y, x, count);
    while (count > 0) {
        int n = std::min(count, kMaxSpan);
        if (fLowp) {
            this->blitLowp(y, x, n, coverage, 0);
        } else {
            this->blitSpan(y, x, n, coverage);
        }
        x += n;
        count -= n;
        coverage += n;
    }
}

void PaintBlitter::blitAntiRect(int y, int x, int width, int height, uint8_t leftAlpha, uint8_t rightAlpha) {
    if (!fSolidLowp) {
        SpanSink::blitAntiRect(y, x, width, height, leftAlpha, rightAlpha);
        return;
    }
    uint32_t pixel;
    std::memcpy(&pixel, fDirectPixel, sizeof(pixel));
    const bool over = fLowpMode == LowpMode::kSrcOver;
    const LowpSolidOver left(fLowpSolid, leftAlpha), right(fLowpSolid, rightAlpha);
    for (int row = y; row < y + height; ++row) {
        uint32_t* dst = this->dstRow32(row, x);
        this->prefetchBelow(row, x, width + 2);
        if (leftAlpha != 0) {
            dst[0] = over ? left.over(dst[0]) : lowpBlendPixel(fLowpMode, fLowpSolid, dst[0], leftAlpha);
        }
        if (fHasDirectPixel) {
            lowpFill(dst + 1, pixel, width);
        } else {
            lowpBlendRow(fLowpMode, dst + 1, nullptr, fLowpSolid, nullptr, width);
        }
        if (rightAlpha != 0) {
            dst[width + 1] = over ? right.over(dst[width + 1])
                                  : lowpBlendPixel(fLowpMode, fLowpSolid, dst[width + 1], rightAlpha);
        }
    }
}

bool PaintBlitter::writeDirect(int y, int x, int count) {
    if (!fHasDirectPixel && !fCopyPixels) {
        return false;
    }
    uint8_t* row =
        fDstPixels + size_t(y - fDstOrigin.fY) * fDstRowBytes + size_t(x - fDstOrigin.fX) * fDstBytes;
    if (fCopyPixels) {
        const void* from = fSource.pixels.addr(x - fSource.pixelsOrigin.fX, y - fSource.pixelsOrigin.fY);
        std::memcpy(row, from, static_cast<size_t>(count) * fDstBytes);
        return true;
    }
    if (fDstBytes == 4) {
        uint32_t pixel;
        std::memcpy(&pixel, fDirectPixel, 4);
        lowpFill(reinterpret_cast<uint32_t*>(row), pixel, count);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        std::memcpy(row + static_cast<size_t>(i) * fDstBytes, fDirectPixel, fDstBytes);
    }
    return true;
}

const uint32_t* PaintBlitter::lowpSource(int y, int x, int count) {
    if (fSource.kind == DrawSource::Kind::kShader) {
        this->shadeLowp(y, x, count, fLowpRow);
        return fLowpRow;
    }
    const uint32_t* pixels = fSource.pixels.addr32(x - fSource.pixelsOrigin.fX, y - fSource.pixelsOrigin.fY);
    if (fPixelsSwapped) {
        lowpSwapRedBlue(pixels, count, fLowpRow);
        pixels = fLowpRow;
    }
    if (fPixelsAlpha != 255) {
        lowpScaleRow(pixels, fPixelsAlpha, count, fLowpRow);
        pixels = fLowpRow;
    }
    return pixels;
}

void PaintBlitter::shadeLowp(int y, int x, int count, uint32_t* out) {
    if (!fShaderContext->shadeRow8888(x, y, count, fRedFirst, out)) {
        fShaderContext->shadeSpan(x, y, count, fSrc);
        lowpPackSpan(fSrc, count, fRedFirst, out);
    }
}

void PaintBlitter::blitLowp(int y, int x, int count, const uint8_t* coverage, uint8_t runCoverage) {
    uint32_t* dst = this->dstRow32(y, x);
    const bool replaces = !coverage && runCoverage == 255 && !fCompositor.clip().hasMask() &&
                          (fLowpMode == LowpMode::kSrc || fCompositor.overwritesOpaque());
    if (replaces && fSource.kind == DrawSource::Kind::kShader) {
        // The shader's colours are the result: they go straight into the target.
        this->shadeLowp(y, x, count, dst);
        return;
    }
    if (!coverage && runCoverage == 255 && fLowpMode == LowpMode::kSrcOver &&
        fSource.kind == DrawSource::Kind::kPixels && !fPixelsSwapped && fPixelsAlpha != 255 &&
        !fCompositor.clip().hasMask()) {
        // Scaling by the alpha and blending over is the 8-bit blend at that constant coverage.
        const uint32_t* pixels =
            fSource.pixels.addr32(x - fSource.pixelsOrigin.fX, y - fSource.pixelsOrigin.fY);
        lowpBlendRowConstant(fLowpMode, dst, pixels, 0, fPixelsAlpha, count);
        return;
    }
    const uint32_t* src = fSource.kind == DrawSource::Kind::kSolid ? nullptr : this->lowpSource(y, x, count);
    if (const uint8_t* mask = fCompositor.clip().maskRow(y, x)) {
        if (coverage) {
            lowpMulCoverage(coverage, mask, count, fLowpCoverage);
        } else {
            std::memset(fLowpCoverage, runCoverage, count);
            lowpMulCoverage(fLowpCoverage, mask, count, fLowpCoverage);
        }
        lowpBlendRow(fLowpMode, dst, src, fLowpSolid, fLowpCoverage, count);
    } else if (coverage) {
        lowpBlendRow(fLowpMode, dst, src, fLowpSolid, coverage, count);
    } else if (runCoverage == 255) {
        lowpBlendRow(fLowpMode, dst, src, fLowpSolid, nullptr, count);
    } else {
        lowpBlendRowConstant(fLowpMode, dst, src, fLowpSolid, runCoverage, count);
    }
}

void PaintBlitter::shade(int y, int x, int count) {
    switch (fSource.kind) {
    case DrawSource::Kind::kSolid:
        std::fill_n(fSrc.r, count, fSource.color.fR);
        std::fill_n(fSrc.g, count, fSource.color.fG);
        std::fill_n(fSrc.b, count, fSource.color.fB);
        std::fill_n(fSrc.a, count, fSource.color.fA);
        break;
    case DrawSource::Kind::kShader:
        fShaderContext->shadeSpan(x, y, count, fSrc);
        break;
    case DrawSource::Kind::kPixels:
        loadSpan(fSource.pixels, x - fSource.pixelsOrigin.fX, y - fSource.pixelsOrigin.fY, count, fSrc);
        if (fSource.alpha != 1) {
            float alpha = fSource.alpha;
            for (int i = 0; i < count; ++i) {
                fSrc.r[i] *= alpha;
                fSrc.g[i] *= alpha;
                fSrc.b[i] *= alpha;
                fSrc.a[i] *= alpha;
            }
        }
        break;
    }
}

void PaintBlitter::blitSpan(int y, int x, int count, const uint8_t* coverage) {
    this->shade(y, x, count);
    if (fSource.colorFilter) {
        fSource.colorFilter->filterSpan(fSrc, count);
    }
    if (fClampShader) {
        clampPremulSpan(fSrc, count);
    }
    fCompositor.composite(y, x, count, coverage, fSrc);
}

} // namespace skc

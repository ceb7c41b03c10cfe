#include "src/canvas/PaintBlitter.h"

#include "src/filters/SkColorFilterBase.h"
#include "src/pipeline/PixelSpan.h"
#include "src/shaders/SpanFill.h"

#include <algorithm>
#include <cstring>

namespace skc {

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
}

PaintBlitter::~PaintBlitter() = default;

void PaintBlitter::blitRun(int y, int x, int count, uint8_t coverage) {
    if (coverage == 0 || this->drawsNothing()) {
        return;
    }
    if (coverage == 255 && !fCompositor.clip().hasMask() && this->writeDirect(y, x, count)) {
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
    if (this->drawsNothing()) {
        return;
    }
    while (count > 0) {
        int n = std::min(count, kMaxSpan);
        this->blitSpan(y, x, n, coverage);
        x += n;
        count -= n;
        coverage += n;
    }
}

bool PaintBlitter::writeDirect(int y, int x, int count) {
    const DrawTarget& target = fCompositor.target();
    int px = x - target.origin.fX;
    int py = y - target.origin.fY;
    if (fHasDirectPixel) {
        int bytes = target.pixmap.info().bytesPerPixel();
        void* row = target.pixmap.writable_addr(px, py);
        if (bytes == 4) {
            uint32_t pixel;
            std::memcpy(&pixel, fDirectPixel, 4);
            std::fill_n(static_cast<uint32_t*>(row), count, pixel);
        } else {
            for (int i = 0; i < count; ++i) {
                std::memcpy(static_cast<uint8_t*>(row) + static_cast<size_t>(i) * bytes, fDirectPixel, bytes);
            }
        }
        return true;
    }
    if (fCopyPixels) {
        const void* from = fSource.pixels.addr(x - fSource.pixelsOrigin.fX, y - fSource.pixelsOrigin.fY);
        std::memcpy(target.pixmap.writable_addr(px, py), from,
                    static_cast<size_t>(count) * target.pixmap.info().bytesPerPixel());
        return true;
    }
    return false;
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

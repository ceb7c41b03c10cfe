#pragma once

#include "src/canvas/Compositor.h"
#include "src/canvas/DrawSource.h"
#include "src/pipeline/LowpBlend.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <memory>

namespace skc {

// The compositing loop: for each coverage span, source colours (solid, shader or pixels), then
// coverage, clip mask, blend and store. Premultiplied 8888 targets under source-over or source blend
// in 8-bit fixed point, as skia does when nothing needs float; everything else goes through the float
// Compositor (the paint's colour filter stage sits between the source colours and coverage there).
// Solid colours and opaque pixels that replace the destination are written directly. One per thread.
class PaintBlitter final : public SpanSink {
public:
    PaintBlitter(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                 SkBlendMode mode);
    ~PaintBlitter() override;

    // True when the source produces nothing (a shader that cannot draw under this matrix).
    bool drawsNothing() const { return fSource.kind == DrawSource::Kind::kShader && !fShaderContext; }

    // Asks for the target's pixels under the first rows of a narrow area, all at once, so that their
    // fetches from memory overlap rather than each row waiting for its own.
    void prefetchTop(const SkIRect& area) const;

    void blitRun(int y, int x, int count, uint8_t coverage) override;
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;
    void blitAntiRect(int y, int x, int width, int height, uint8_t leftAlpha, uint8_t rightAlpha) override;

private:
    void shade(int y, int x, int count);
    void blitSpan(int y, int x, int count, const uint8_t* coverage);
    bool writeDirect(int y, int x, int count);
    void prefetchBelow(int y, int x, int count);
    // The 8-bit path: count <= kMaxSpan pixels unless the source is solid and there is no mask.
    void blitLowp(int y, int x, int count, const uint8_t* coverage, uint8_t runCoverage);
    // The shader's count (<= kMaxSpan) colours from (x, y) as pixels in the target's byte order.
    void shadeLowp(int y, int x, int count, uint32_t* out);
    // count (<= kMaxSpan) source pixels from (x, y) in the target's byte order.
    const uint32_t* lowpSource(int y, int x, int count);

    DrawSource fSource;
    Compositor fCompositor;
    std::unique_ptr<ShaderContext> fShaderContext;
    // A solid colour's pixel as stored in the target, when fully covered pixels can simply take it.
    alignas(16) uint8_t fDirectPixel[16];
    bool fHasDirectPixel = false;
    // Pixels whose rows can be copied straight into the target.
    bool fCopyPixels = false;

    // The target's pixels, for finding rows without asking the pixmap each time.
    uint8_t* fDstPixels = nullptr;
    size_t fDstRowBytes = 0;
    size_t fDstBytes = 4;
    SkIPoint fDstOrigin = {0, 0};
    int fDstBottom = 0;
    uint32_t* dstRow32(int y, int x) const {
        return reinterpret_cast<uint32_t*>(fDstPixels + size_t(y - fDstOrigin.fY) * fDstRowBytes) +
               (x - fDstOrigin.fX);
    }

    bool fLowp = false;
    // The 8-bit path with a solid colour and no clip mask: spans go straight to the blend.
    bool fSolidLowp = false;
    LowpMode fLowpMode = LowpMode::kSrcOver;
    // The solid colour in the target's byte order.
    uint32_t fLowpSolid = 0;
    // The pixels source: same byte order as the target (else red and blue swap), and its alpha.
    bool fPixelsSwapped = false;
    uint8_t fPixelsAlpha = 255;
    bool fRedFirst = false;
    alignas(64) uint32_t fLowpRow[kMaxSpan];
    alignas(64) uint8_t fLowpCoverage[kMaxSpan];

    // Shader colours are pinned to the normalized range before blending into 8-bit targets.
    bool fClampShader = false;
    uint8_t fRunCoverage[kMaxSpan];
    ColorSpan fSrc;
};

} // namespace skc

#pragma once

#include "src/canvas/Compositor.h"
#include "src/canvas/DrawSource.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <memory>

namespace skc {

// The compositing loop: for each coverage span, source colours (solid, shader or pixels), the colour
// filter stage, then coverage, clip mask, blend and store through a Compositor. Solid colours and
// opaque pixels that replace the destination are written directly. One per thread.
class PaintBlitter final : public SpanSink {
public:
    PaintBlitter(const DrawSource& source, const DrawTarget& target, const DeviceClip& clip,
                 SkBlendMode mode);
    ~PaintBlitter() override;

    // True when the source produces nothing (a shader that cannot draw under this matrix).
    bool drawsNothing() const { return fSource.kind == DrawSource::Kind::kShader && !fShaderContext; }

    void blitRun(int y, int x, int count, uint8_t coverage) override;
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

private:
    void shade(int y, int x, int count);
    void blitSpan(int y, int x, int count, const uint8_t* coverage);
    bool writeDirect(int y, int x, int count);

    DrawSource fSource;
    Compositor fCompositor;
    std::unique_ptr<ShaderContext> fShaderContext;
    // A solid colour's pixel as stored in the target, when fully covered pixels can simply take it.
    alignas(16) uint8_t fDirectPixel[16];
    bool fHasDirectPixel = false;
    // Pixels whose rows can be copied straight into the target.
    bool fCopyPixels = false;
    // Shader colours are pinned to the normalized range before blending into 8-bit targets.
    bool fClampShader = false;
    uint8_t fRunCoverage[kMaxSpan];
    ColorSpan fSrc;
};

} // namespace skc

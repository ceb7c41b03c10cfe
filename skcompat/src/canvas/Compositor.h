#pragma once

#include "include/core/SkBlendMode.h"
#include "src/canvas/DeviceClip.h"
#include "src/canvas/DrawTarget.h"
#include "src/core/SkBlenderBase.h"
#include "src/pipeline/ColorSpan.h"

#include <cstdint>
#include <memory>

namespace skc {

// The end of the pipeline for one draw: applies coverage and the clip mask, blends with the
// destination (loaded only when the result depends on it) and stores. Holds per-thread scratch, so
// each band of a split draw has its own.
class Compositor {
public:
    // srcOpaque: every source colour of the draw has alpha 1. A blender, when given, replaces mode.
    Compositor(const DrawTarget& target, const DeviceClip& clip, SkBlendMode mode, bool srcOpaque,
               const SkBlenderBase* blender = nullptr);

    // Combines count (<= kMaxSpan) source colours into the pixels from device (x, y); coverage null
    // means full coverage. src is used as scratch.
    void composite(int y, int x, int count, const uint8_t* coverage, ColorSpan& src);

    SkBlendMode mode() const { return fMode; }
    const DrawTarget& target() const { return fTarget; }
    const DeviceClip& clip() const { return fClip; }
    // Whether fully covered pixels replace the destination regardless of its value.
    bool overwritesOpaque() const { return fOverwrites; }

private:
    void compositeBlender(int px, int py, int count, const uint8_t* coverage, const uint8_t* mask,
                          const ColorSpan& src);

    DrawTarget fTarget;
    const DeviceClip& fClip;
    SkBlendMode fMode;
    bool fOverwrites;
    std::unique_ptr<BlenderContext> fBlender;
    alignas(64) float fCoverage[kMaxSpan];
    ColorSpan fDst;
    ColorSpan fBlended;
};

} // namespace skc

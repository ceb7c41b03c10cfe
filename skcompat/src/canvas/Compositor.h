#pragma once

#include "src/canvas/DeviceClip.h"
#include "src/canvas/DrawTarget.h"
#include "include/core/SkBlendMode.h"
#include "src/pipeline/ColorSpan.h"

#include <cstdint>

namespace skc {

// The end of the pipeline for one draw: applies coverage and the clip mask, blends with the
// destination (loaded only when the result depends on it) and stores. Holds per-thread scratch, so
// each band of a split draw has its own.
class Compositor {
public:
    // srcOpaque: every source colour of the draw has alpha 1.
    Compositor(const DrawTarget& target, const DeviceClip& clip, SkBlendMode mode, bool srcOpaque);

    // Combines count (<= kMaxSpan) source colours into the pixels from device (x, y); coverage null
    // means full coverage. src is used as scratch.
    void composite(int y, int x, int count, const uint8_t* coverage, ColorSpan& src);

    SkBlendMode mode() const { return fMode; }
    const DrawTarget& target() const { return fTarget; }
    const DeviceClip& clip() const { return fClip; }
    // Whether fully covered pixels replace the destination regardless of its value.
    bool overwritesOpaque() const { return fOverwrites; }

private:
    DrawTarget fTarget;
    const DeviceClip& fClip;
    SkBlendMode fMode;
    bool fOverwrites;
    alignas(64) float fCoverage[kMaxSpan];
    ColorSpan fDst;
    ColorSpan fBlended;
};

} // namespace skc

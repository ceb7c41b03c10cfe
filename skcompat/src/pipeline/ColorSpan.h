#pragma once

namespace skc {

// Pixels handled per step by the compositing pipeline.
constexpr int kMaxSpan = 256;

// Colours of up to kMaxSpan consecutive pixels of one row, one plane per channel so loops over a
// channel vectorise. Colours in the pipeline are premultiplied floats; values may leave [0, 1]
// (float formats, out-of-gamut shaders) and are only clamped where a format stores them.
struct ColorSpan {
    alignas(64) float r[kMaxSpan];
    alignas(64) float g[kMaxSpan];
    alignas(64) float b[kMaxSpan];
    alignas(64) float a[kMaxSpan];
};

} // namespace skc

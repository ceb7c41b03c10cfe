#pragma once

#include "src/pipeline/ColorSpan.h"

namespace skc {

// Colour filters that work on unpremultiplied colour wrap their step in these. Transparent pixels
// unpremultiply to (0, 0, 0, 0).
inline void unpremultiplySpan(ColorSpan& span, int count) {
    for (int i = 0; i < count; ++i) {
        float scale = span.a[i] == 0 ? 0 : 1 / span.a[i];
        span.r[i] *= scale;
        span.g[i] *= scale;
        span.b[i] *= scale;
    }
}

inline void premultiplySpan(ColorSpan& span, int count) {
    for (int i = 0; i < count; ++i) {
        span.r[i] *= span.a[i];
        span.g[i] *= span.a[i];
        span.b[i] *= span.a[i];
    }
}

// Clamps to 0..1; NaN becomes 0.
inline void clampSpan(ColorSpan& span, int count) {
    for (float* channel : {span.r, span.g, span.b, span.a}) {
        for (int i = 0; i < count; ++i) {
            float v = channel[i];
            channel[i] = v > 0 ? (v < 1 ? v : 1) : 0;
        }
    }
}

} // namespace skc

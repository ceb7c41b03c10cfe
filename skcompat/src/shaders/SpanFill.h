#pragma once

#include "include/core/SkColor.h"
#include "src/pipeline/ColorSpan.h"

#include <algorithm>

namespace skc {

inline void fillSpan(ColorSpan& out, int count, const SkPMColor4f& color) {
    std::fill_n(out.r, count, color.fR);
    std::fill_n(out.g, count, color.fG);
    std::fill_n(out.b, count, color.fB);
    std::fill_n(out.a, count, color.fA);
}

inline void scaleSpan(ColorSpan& out, int count, float scale) {
    for (int i = 0; i < count; ++i) {
        out.r[i] *= scale;
        out.g[i] *= scale;
        out.b[i] *= scale;
        out.a[i] *= scale;
    }
}

// Premultiplied colours pinned the way skia pins shader output before blending into a target with
// normalized channels: alpha to [0, 1], colour to [0, alpha], NaN to 0.
inline void clampPremulSpan(ColorSpan& span, int count) {
    for (int i = 0; i < count; ++i) {
        float a = span.a[i] > 0 ? span.a[i] : 0;
        a = a < 1 ? a : 1;
        float r = span.r[i] > 0 ? span.r[i] : 0;
        float g = span.g[i] > 0 ? span.g[i] : 0;
        float b = span.b[i] > 0 ? span.b[i] : 0;
        span.r[i] = r < a ? r : a;
        span.g[i] = g < a ? g : a;
        span.b[i] = b < a ? b : a;
        span.a[i] = a;
    }
}

} // namespace skc

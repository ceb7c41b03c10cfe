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

} // namespace skc

#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skc {

// Square roots of count values in place, four at a time where the target has SSE2 (std::sqrt in a
// loop does not vectorise because of errno).
inline void sqrtSpan(float* v, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_ps(v + i, _mm_sqrt_ps(_mm_loadu_ps(v + i)));
    }
#endif
    for (; i < count; ++i) {
        v[i] = std::sqrt(v[i]);
    }
}

} // namespace skc

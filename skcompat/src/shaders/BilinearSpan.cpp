#include "src/shaders/BilinearSpan.h"

#include "include/core/SkPixmap.h"
#include "src/pipeline/Simd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Vector values only travel between inlined helpers here; how they would be passed does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skc {

namespace {

constexpr int kLanes = 8;
using F = float __attribute__((vector_size(4 * kLanes)));
using FUnaligned = float __attribute__((vector_size(4 * kLanes), aligned(4)));
using I = int32_t __attribute__((vector_size(4 * kLanes)));

// n floats from p, zero beyond; n is kLanes except at the end of a span.
[[gnu::always_inline]] inline F loadLanes(const float* p, int n) {
    if (n == kLanes) {
        return *reinterpret_cast<const FUnaligned*>(p);
    }
    F v = {};
    std::memcpy(&v, p, n * sizeof(float));
    return v;
}

[[gnu::always_inline]] inline void storeLanes(float* p, F v, int n) {
    if (n == kLanes) {
        *reinterpret_cast<FUnaligned*>(p) = v;
    } else {
        std::memcpy(p, &v, n * sizeof(float));
    }
}

// floor(); magnitudes of 2^23 and more (and infinities, NaN) are whole already.
[[gnu::always_inline]] inline F floorV(F v) {
    const F magnitude = (F)((I)v & 0x7fffffff);
    const I small = magnitude < 8388608.0f;
    const F whole = __builtin_convertvector(__builtin_convertvector(small ? v : F{}, I), F);
    return small ? (whole > v ? whole - 1.0f : whole) : v;
}

// Fractional part; 0 for infinities and NaN, so weights stay finite.
[[gnu::always_inline]] inline F fractV(F v) {
    const F f = v - floorV(v);
    return f - f == 0.0f ? f : F{};
}

// The pixel index of a coordinate: NaN and negatives give 0, the rest is pinned to size - 1.
[[gnu::always_inline]] inline I toIndexV(F c, int size) {
    c = c >= 0.0f ? c : F{};
    c = c < float(size) ? c : F{} + float(size);
    const I i = __builtin_convertvector(c, I);
    return i < size - 1 ? i : I{} + (size - 1);
}

// One channel's byte values.
[[gnu::always_inline]] inline F channel(I pixels, int shift) {
    return __builtin_convertvector((pixels >> shift) & 0xff, F);
}

// kSameRow: every sample of the span lies on ys[0], so the two rows are found once.
template <bool kSameRow>
[[gnu::always_inline]] inline void bilinearBlock(const SkPixmap& pm, const int shifts[4], const float* xs,
                                                 const float* ys, int i, int n, ColorSpan& out) {
    const uint8_t* base = static_cast<const uint8_t*>(pm.addr());
    const size_t rowBytes = pm.rowBytes();
    const F x = loadLanes(xs + i, n);
    const F y = kSameRow ? F{} + ys[0] : loadLanes(ys + i, n);
    const F fx = fractV(x + 0.5f), fy = fractV(y + 0.5f);
    const I x0 = toIndexV(x - 0.5f, pm.width()), x1 = toIndexV(x + 0.5f, pm.width());
    const I y0 = toIndexV(y - 0.5f, pm.height()), y1 = toIndexV(y + 0.5f, pm.height());
    I p00, p01, p10, p11;
    for (int l = 0; l < kLanes; ++l) {
        const int top = kSameRow ? y0[0] : y0[l], bottom = kSameRow ? y1[0] : y1[l];
        const uint32_t* row0 = reinterpret_cast<const uint32_t*>(base + size_t(top) * rowBytes);
        const uint32_t* row1 = reinterpret_cast<const uint32_t*>(base + size_t(bottom) * rowBytes);
        p00[l] = int32_t(row0[x0[l]]);
        p01[l] = int32_t(row0[x1[l]]);
        p10[l] = int32_t(row1[x0[l]]);
        p11[l] = int32_t(row1[x1[l]]);
    }
    const F wx0 = 1.0f - fx, wy0 = 1.0f - fy;
    float* planes[4] = {out.r, out.g, out.b, out.a};
    for (int c = 0; c < 4; ++c) {
        const F top = wx0 * channel(p00, shifts[c]) + fx * channel(p01, shifts[c]);
        const F bottom = wx0 * channel(p10, shifts[c]) + fx * channel(p11, shifts[c]);
        storeLanes(planes[c] + i, (wy0 * top + fy * bottom) * (1.0f / 255), n);
    }
}

} // namespace

SKC_SIMD_CLONES void sampleBilinearClamped8888(const SkPixmap& pm, bool redFirst, const float* xs,
                                               const float* ys, int count, ColorSpan& out) {
    const int shifts[4] = {redFirst ? 0 : 16, 8, redFirst ? 16 : 0, 24};
    bool sameRow = true;
    for (int i = 1; i < count; ++i) {
        sameRow &= ys[i] == ys[0];
    }
    for (int i = 0; i < count; i += kLanes) {
        const int n = std::min(kLanes, count - i);
        if (sameRow) {
            bilinearBlock<true>(pm, shifts, xs, ys, i, n, out);
        } else {
            bilinearBlock<false>(pm, shifts, xs, ys, i, n, out);
        }
    }
}

namespace {

// Scalar forms of fractV and toIndexV.
inline float fractScalar(float v) {
    return fractV(F{} + v)[0];
}

inline int toIndexScalar(float c, int size) {
    c = c >= 0.0f ? c : 0.0f;
    c = c < float(size) ? c : float(size);
    const int i = static_cast<int>(c);
    return i < size - 1 ? i : size - 1;
}

// The weights of a pair of taps in 16 bits, the second at fraction f of the way: (1 - f) * 65536 and
// f * 65536, each pinned at 65535.
inline void pairWeights(float f, uint16_t& first, uint16_t& second) {
    const int w = std::min(65535, static_cast<int>(f * 65536.0f + 0.5f));
    second = static_cast<uint16_t>(w);
    first = static_cast<uint16_t>(std::min(65535, 65536 - w));
}

#if !defined(__SSE2__)
// (a * b) >> 16, as the vector code's unsigned high multiply.
inline uint32_t mulHigh(uint32_t a, uint32_t b) {
    return (a * b) >> 16;
}
#endif

} // namespace

SKC_SIMD_CLONES bool BilinearTaps::set(const float* xs, int n, int width) {
    if (n <= 0 || n > kMaxSpan || width <= 0) {
        return false;
    }
    // Whole blocks of lanes are worked on; lanes past n repeat the first sample.
    I low = I{} + width, high = I{} - 1;
    for (int i = 0; i < n; i += kLanes) {
        const int m = std::min(kLanes, n - i);
        F x = loadLanes(xs + i, m);
        for (int l = m; l < kLanes; ++l) {
            x[l] = x[0];
        }
        const I l = toIndexV(x - 0.5f, width), r = toIndexV(x + 0.5f, width);
        const F f = fractV(x + 0.5f);
        for (int lane = 0; lane < kLanes && i + lane < kMaxSpan; ++lane) {
            left[i + lane] = l[lane];
            right[i + lane] = r[lane];
            uint16_t wl, wr;
            pairWeights(f[lane], wl, wr);
            std::fill_n(leftWeight + 4 * (i + lane), 4, wl);
            std::fill_n(rightWeight + 4 * (i + lane), 4, wr);
        }
        low = l < low ? l : low;
        high = r > high ? r : high;
    }
    int lo = low[0], hi = high[0];
    for (int l = 1; l < kLanes; ++l) {
        lo = std::min(lo, int(low[l]));
        hi = std::max(hi, int(high[l]));
    }
    if (hi - lo + 1 > 2 * n + 2) {
        return false;
    }
    for (int i = 0; i < std::min(kMaxSpan, (n + kLanes - 1) / kLanes * kLanes); ++i) {
        left[i] -= lo;
        right[i] -= lo;
    }
    count = n;
    first = lo;
    columns = hi - lo + 1;
    return true;
}

SKC_SIMD_CLONES void sampleBilinearRow8888(const SkPixmap& pm, const BilinearTaps& taps, float y,
                                           bool swapRedBlue, uint16_t* columns, uint32_t* out) {
    const int top = toIndexScalar(y - 0.5f, pm.height()), bottom = toIndexScalar(y + 0.5f, pm.height());
    uint16_t wTop, wBottom;
    pairWeights(fractScalar(y + 0.5f), wTop, wBottom);
    const uint32_t* row0 = pm.addr32(taps.first, top);
    const uint32_t* row1 = pm.addr32(taps.first, bottom);
    const int n = taps.columns;
#if defined(__SSE2__)
    // Channels widen to 16 bits as value * 256; a high multiply by a weight keeps that scale.
    const __m128i zero = _mm_setzero_si128();
    const __m128i w0 = _mm_set1_epi16(static_cast<short>(wTop)),
                  w1 = _mm_set1_epi16(static_cast<short>(wBottom));
    const auto vertical = [&](__m128i p0, __m128i p1) {
        return _mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, p0), w0),
                             _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, p1), w1));
    };
    int j = 0;
    for (; j + 2 <= n; j += 2) {
        const __m128i v = vertical(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + j)),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + j)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + 4 * j), v);
    }
    if (j < n) {
        const __m128i v = vertical(_mm_cvtsi32_si128(static_cast<int>(row0[j])),
                                   _mm_cvtsi32_si128(static_cast<int>(row1[j])));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(columns + 4 * j), v);
    }
    const auto column = [columns](int c) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns + 4 * c));
    };
    // Two samples: their left and right columns weighted, back to bytes, rounded.
    const auto horizontal = [&](int i) {
        const __m128i a = _mm_unpacklo_epi64(column(taps.left[i]), column(taps.left[i + 1]));
        const __m128i b = _mm_unpacklo_epi64(column(taps.right[i]), column(taps.right[i + 1]));
        const __m128i wa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.leftWeight + 4 * i));
        const __m128i wb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.rightWeight + 4 * i));
        const __m128i sum = _mm_add_epi16(_mm_mulhi_epu16(a, wa), _mm_mulhi_epu16(b, wb));
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
    };
    const __m128i middle = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    for (int i = 0; i < taps.count; i += 4) {
        __m128i pixels = _mm_packus_epi16(horizontal(i), horizontal(i + 2));
        if (swapRedBlue) {
            const __m128i firstThird = _mm_andnot_si128(middle, pixels);
            pixels =
                _mm_or_si128(_mm_and_si128(pixels, middle),
                             _mm_or_si128(_mm_slli_epi32(firstThird, 16), _mm_srli_epi32(firstThird, 16)));
        }
        if (i + 4 <= taps.count) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pixels);
        } else {
            alignas(16) uint32_t last[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(last), pixels);
            std::copy_n(last, taps.count - i, out + i);
        }
    }
#else
    for (int j = 0; j < n; ++j) {
        for (int c = 0; c < 4; ++c) {
            const uint32_t p0 = (row0[j] >> (8 * c)) & 0xff, p1 = (row1[j] >> (8 * c)) & 0xff;
            columns[4 * j + c] = static_cast<uint16_t>(mulHigh(p0 << 8, wTop) + mulHigh(p1 << 8, wBottom));
        }
    }
    for (int i = 0; i < taps.count; ++i) {
        uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) {
            const uint32_t sum = mulHigh(columns[4 * taps.left[i] + c], taps.leftWeight[4 * i]) +
                                 mulHigh(columns[4 * taps.right[i] + c], taps.rightWeight[4 * i]);
            const int shift = swapRedBlue && c != 1 && c != 3 ? 16 - 8 * c : 8 * c;
            pixel |= ((sum + 128) >> 8) << shift;
        }
        out[i] = pixel;
    }
#endif
}

bool sampleBilinearRow8888(const SkPixmap& pm, const float* xs, float y, int count, bool swapRedBlue,
                           uint16_t* columns, uint32_t* out) {
    BilinearTaps taps;
    if (!taps.set(xs, count, pm.width())) {
        return false;
    }
    sampleBilinearRow8888(pm, taps, y, swapRedBlue, columns, out);
    return true;
}

} // namespace skc

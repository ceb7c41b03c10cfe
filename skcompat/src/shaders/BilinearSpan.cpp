#include "src/shaders/BilinearSpan.h"

#include "include/core/SkPixmap.h"
#include "src/pipeline/Simd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

} // namespace skc

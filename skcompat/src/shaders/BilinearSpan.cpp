#include "src/shaders/BilinearSpan.h"

#include "include/core/SkPixmap.h"
#include "src/pipeline/Simd.h"

#include <algorithm>
#include <cmath>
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

namespace {

constexpr int kVerticalBits = 12;
constexpr int kHorizontalBits = 11;
using U4 = uint32_t __attribute__((vector_size(16)));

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

using Bytes16 = uint8_t __attribute__((vector_size(16)));

// A pixel's four bytes, each widened to a 32-bit lane (by byte shuffles, which compile to one or two
// instructions where a conversion would go lane by lane).
[[gnu::always_inline]] inline U4 loadChannels(const uint32_t* pixel) {
    Bytes16 bytes = {};
    std::memcpy(&bytes, pixel, 4);
    const Bytes16 zero = {};
    return (U4)__builtin_shufflevector(bytes, zero, 0, 16, 16, 16, 1, 16, 16, 16, 2, 16, 16, 16, 3, 16, 16,
                                       16);
}

// The low byte of each lane, as a pixel; swapRedBlue exchanges the first and third.
[[gnu::always_inline]] inline uint32_t packChannels(U4 v, bool swapRedBlue) {
    const Bytes16 bytes = (Bytes16)v;
    const Bytes16 packed =
        swapRedBlue ? __builtin_shufflevector(bytes, bytes, 8, 4, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
                    : __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    uint32_t pixel;
    std::memcpy(&pixel, &packed, sizeof pixel);
    return pixel;
}

} // namespace

SKC_SIMD_CLONES bool sampleBilinearRow8888(const SkPixmap& pm, const float* xs, float y, int count,
                                           bool swapRedBlue, uint32_t* columns, uint32_t* out) {
    const int width = pm.width();
    // Whole blocks of lanes are stored; lanes past count repeat the first sample.
    int left[kMaxSpan + kLanes], right[kMaxSpan + kLanes];
    uint32_t weight[kMaxSpan + kLanes];
    if (count <= 0) {
        return false;
    }
    I low = I{} + width, high = I{} - 1;
    for (int i = 0; i < count; i += kLanes) {
        const int n = std::min(kLanes, count - i);
        F x = loadLanes(xs + i, n);
        for (int l = n; l < kLanes; ++l) {
            x[l] = x[0];
        }
        const I l = toIndexV(x - 0.5f, width), r = toIndexV(x + 0.5f, width);
        const I w = __builtin_convertvector(fractV(x + 0.5f) * float(1 << kHorizontalBits) + 0.5f, I);
        std::memcpy(left + i, &l, sizeof l);
        std::memcpy(right + i, &r, sizeof r);
        std::memcpy(weight + i, &w, sizeof w);
        low = l < low ? l : low;
        high = r > high ? r : high;
    }
    int lo = low[0], hi = high[0];
    for (int l = 1; l < kLanes; ++l) {
        lo = std::min(lo, int(low[l]));
        hi = std::max(hi, int(high[l]));
    }
    if (hi - lo + 1 > 2 * count + 2) {
        return false;
    }
    const int top = toIndexScalar(y - 0.5f, pm.height()), bottom = toIndexScalar(y + 0.5f, pm.height());
    const uint32_t wy = static_cast<uint32_t>(fractScalar(y + 0.5f) * (1 << kVerticalBits) + 0.5f);
    const uint32_t* row0 = pm.addr32(0, top);
    const uint32_t* row1 = pm.addr32(0, bottom);
    for (int j = lo; j <= hi; ++j) {
        const U4 v = loadChannels(row0 + j) * ((1u << kVerticalBits) - wy) + loadChannels(row1 + j) * wy;
        std::memcpy(columns + 4 * (j - lo), &v, sizeof v);
    }
    constexpr uint32_t kRound = 1u << (kVerticalBits + kHorizontalBits - 1);
    for (int i = 0; i < count; ++i) {
        U4 a, b;
        std::memcpy(&a, columns + 4 * (left[i] - lo), sizeof a);
        std::memcpy(&b, columns + 4 * (right[i] - lo), sizeof b);
        const U4 v = (a * ((1u << kHorizontalBits) - weight[i]) + b * weight[i] + kRound) >>
                     (kVerticalBits + kHorizontalBits);
        out[i] = packChannels(v, swapRedBlue);
    }
    return true;
}

} // namespace skc

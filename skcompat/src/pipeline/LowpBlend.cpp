#include "src/pipeline/LowpBlend.h"

#include "src/pipeline/Simd.h"

#include <algorithm>
#include <cstring>

// Vector values only travel between inlined helpers here; how they would be passed does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skc {

namespace {

// Eight pixels per vector. Channels are worked on in pairs: the red-blue and green-alpha bytes of each
// pixel, each byte in the low half of a 16-bit lane, so that one 16-bit multiply scales two channels.
using U32 = uint32_t __attribute__((vector_size(32)));
using U16 = uint16_t __attribute__((vector_size(32)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));
constexpr int kBlock = 16;

using lowp::kPairMask;

// v / 255 rounded to nearest, for v up to 255 * 255.
inline uint32_t div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// (pairs * factor) / 255 in each 16-bit lane; factor holds its value in both halves of each pixel.
[[gnu::always_inline]] inline U32 scalePairs(U32 pairs, U32 factor) {
    const U16 v = (U16)pairs * (U16)factor + 128;
    return (U32)((v + (v >> 8)) >> 8);
}

[[gnu::always_inline]] inline U16 clamp255(U16 v) {
    const U16 limit = U16{} + 255;
    return v > limit ? limit : v;
}

[[gnu::always_inline]] inline U32 lowPairs(U32 p) {
    return p & kPairMask;
}

[[gnu::always_inline]] inline U32 highPairs(U32 p) {
    return (p >> 8) & kPairMask;
}

[[gnu::always_inline]] inline U32 scalePixels(U32 p, U32 factor) {
    return scalePairs(lowPairs(p), factor) | (scalePairs(highPairs(p), factor) << 8);
}

// (s * t + d * (255 - t)) / 255 in each 16-bit lane.
[[gnu::always_inline]] inline U32 lerpPairs(U32 s, U32 d, U32 t) {
    const U16 v = (U16)s * (U16)t + (U16)d * (U16)(0x00ff00ff - t) + 128;
    return (U32)((v + (v >> 8)) >> 8);
}

// Source-over of premultiplied s (its alpha complement in inv) on d.
[[gnu::always_inline]] inline U32 srcOverPixels(U32 s, U32 d, U32 inv) {
    // Sums stay within their 16-bit lanes; the clamp keeps invalid premultiplied input in range.
    const U16 low = clamp255((U16)(lowPairs(s) + scalePairs(lowPairs(d), inv)));
    const U16 high = clamp255((U16)(highPairs(s) + scalePairs(highPairs(d), inv)));
    return (U32)low | ((U32)high << 8);
}

// Each pixel's alpha in both halves of its lanes.
[[gnu::always_inline]] inline U32 alphaFactor(U32 p) {
    const U32 a = p >> 24;
    return a | (a << 16);
}

// 16 coverage bytes as two factors of eight pixels each.
[[gnu::always_inline]] inline void coverageFactors(const uint8_t* coverage, U32& first, U32& second) {
    Bytes16 bytes;
    std::memcpy(&bytes, coverage, sizeof bytes);
    const U16 wide = __builtin_convertvector(bytes, U16);
    first = (U32)__builtin_shufflevector(wide, wide, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
    second =
        (U32)__builtin_shufflevector(wide, wide, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
}

[[gnu::always_inline]] inline U32 load(const uint32_t* p) {
    U32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void store(uint32_t* p, U32 v) {
    std::memcpy(p, &v, sizeof v);
}

enum class Coverage { kFull, kConstant, kPerPixel };

// Eight pixels. coverage is the factor of each pixel (unused for full coverage).
template <LowpMode kMode, Coverage kCoverage>
[[gnu::always_inline]] inline U32 blend8(U32 s, U32 d, U32 coverage) {
    if constexpr (kMode == LowpMode::kSrcOver) {
        if constexpr (kCoverage != Coverage::kFull) {
            s = scalePixels(s, coverage);
        }
        return srcOverPixels(s, d, 0x00ff00ff - alphaFactor(s));
    } else if constexpr (kCoverage != Coverage::kFull) {
        return lerpPairs(lowPairs(s), lowPairs(d), coverage) |
               (lerpPairs(highPairs(s), highPairs(d), coverage) << 8);
    } else {
        return s;
    }
}

// The same arithmetic on single pixels, for the ends of rows.
template <LowpMode kMode, Coverage kCoverage>
inline uint32_t blend1(uint32_t s, uint32_t d, uint32_t coverage) {
    if constexpr (kMode == LowpMode::kSrc && kCoverage == Coverage::kFull) {
        return s;
    } else {
        return lowpBlendPixel(kMode, s, d, kCoverage == Coverage::kFull ? 255 : coverage);
    }
}

template <LowpMode kMode, bool kSolid, Coverage kCoverage>
[[gnu::always_inline]] inline void blendBlock(uint32_t* dst, const uint32_t* src, U32 solid,
                                              const uint8_t* coverage, U32 constant) {
    U32 c0 = constant, c1 = constant;
    if constexpr (kCoverage == Coverage::kPerPixel) {
        coverageFactors(coverage, c0, c1);
    }
    const U32 s0 = kSolid ? solid : load(src), s1 = kSolid ? solid : load(src + 8);
    if constexpr (kMode == LowpMode::kSrcOver && !kSolid) {
        // Transparent source leaves the destination as it is (layers are often mostly empty).
        const U32 any = s0 | s1;
        bool empty = true;
        for (int l = 0; l < 8; ++l) {
            empty &= any[l] == 0;
        }
        if (empty) {
            return;
        }
    }
    store(dst, blend8<kMode, kCoverage>(s0, load(dst), c0));
    store(dst + 8, blend8<kMode, kCoverage>(s1, load(dst + 8), c1));
}

template <LowpMode kMode, bool kSolid, Coverage kCoverage>
SKC_SIMD_CLONES void blendRowWith(uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage,
                                  uint8_t constant, int count) {
    const U32 solidV = solid - U32{};
    const U32 constantV = (uint32_t(constant) * 0x00010001u) - U32{};
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        blendBlock<kMode, kSolid, kCoverage>(dst + i, kSolid ? src : src + i, solidV,
                                             kCoverage == Coverage::kPerPixel ? coverage + i : coverage,
                                             constantV);
    }
    for (; i < count; ++i) {
        const uint32_t c = kCoverage == Coverage::kPerPixel ? coverage[i] : constant;
        dst[i] = blend1<kMode, kCoverage>(kSolid ? solid : src[i], dst[i], c);
    }
}

template <LowpMode kMode, bool kSolid>
void blendRowSource(uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage, int count) {
    if (coverage) {
        blendRowWith<kMode, kSolid, Coverage::kPerPixel>(dst, src, solid, coverage, 0, count);
    } else {
        blendRowWith<kMode, kSolid, Coverage::kFull>(dst, src, solid, coverage, 0, count);
    }
}

template <LowpMode kMode>
void blendRowMode(uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage, int count) {
    if (src) {
        blendRowSource<kMode, false>(dst, src, solid, coverage, count);
    } else {
        blendRowSource<kMode, true>(dst, src, solid, coverage, count);
    }
}

// Spans shorter than a vector block (most edge spans) go pixel by pixel, without the vector set-up.
constexpr int kShortSpan = kBlock;
// Short spans with coverage from this long on go through one vector block on a copy instead.
constexpr int kPaddedSpan = 5;

// count (< kBlock) pixels blended as one block: copied out, padded with zero coverage, and back.
template <LowpMode kMode, bool kSolid>
SKC_SIMD_CLONES void blendPadded(uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage,
                                 int count) {
    alignas(32) uint32_t d[kBlock] = {};
    alignas(32) uint32_t s[kBlock] = {};
    alignas(16) uint8_t c[kBlock] = {};
    for (int i = 0; i < count; ++i) {
        d[i] = dst[i];
        c[i] = coverage[i];
        if constexpr (!kSolid) {
            s[i] = src[i];
        }
    }
    blendBlock<kMode, kSolid, Coverage::kPerPixel>(d, s, solid - U32{}, c, U32{});
    for (int i = 0; i < count; ++i) {
        dst[i] = d[i];
    }
}

void blendPadded(LowpMode mode, uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage,
                 int count) {
    if (mode == LowpMode::kSrcOver) {
        src ? blendPadded<LowpMode::kSrcOver, false>(dst, src, solid, coverage, count)
            : blendPadded<LowpMode::kSrcOver, true>(dst, src, solid, coverage, count);
    } else {
        src ? blendPadded<LowpMode::kSrc, false>(dst, src, solid, coverage, count)
            : blendPadded<LowpMode::kSrc, true>(dst, src, solid, coverage, count);
    }
}

template <LowpMode kMode>
void blendShort(uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage, int constant,
                int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = src ? src[i] : solid;
        if (coverage) {
            dst[i] = blend1<kMode, Coverage::kPerPixel>(s, dst[i], coverage[i]);
        } else if (constant < 0) {
            dst[i] = blend1<kMode, Coverage::kFull>(s, dst[i], 0);
        } else {
            dst[i] = blend1<kMode, Coverage::kConstant>(s, dst[i], static_cast<uint32_t>(constant));
        }
    }
}

void blendShort(LowpMode mode, uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage,
                int constant, int count) {
    if (mode == LowpMode::kSrcOver) {
        blendShort<LowpMode::kSrcOver>(dst, src, solid, coverage, constant, count);
    } else {
        blendShort<LowpMode::kSrc>(dst, src, solid, coverage, constant, count);
    }
}

} // namespace

void lowpBlendRow(LowpMode mode, uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage,
                  int count) {
    if (mode == LowpMode::kSrcOver && !src && !coverage) {
        lowpSrcOverSolid(dst, solid, count);
        return;
    }
    if (count < kShortSpan && coverage && count >= kPaddedSpan) {
        blendPadded(mode, dst, src, solid, coverage, count);
        return;
    }
    if (count < kShortSpan) {
        blendShort(mode, dst, src, solid, coverage, -1, count);
        return;
    }
    if (mode == LowpMode::kSrcOver) {
        blendRowMode<LowpMode::kSrcOver>(dst, src, solid, coverage, count);
    } else {
        blendRowMode<LowpMode::kSrc>(dst, src, solid, coverage, count);
    }
}

void lowpBlendRowConstant(LowpMode mode, uint32_t* dst, const uint32_t* src, uint32_t solid, uint8_t coverage,
                          int count) {
    if (count < kShortSpan && !src && mode == LowpMode::kSrcOver) {
        const LowpSolidOver over(solid, coverage);
        for (int i = 0; i < count; ++i) {
            dst[i] = over.over(dst[i]);
        }
        return;
    }
    if (count < kShortSpan) {
        blendShort(mode, dst, src, solid, nullptr, coverage, count);
        return;
    }
    const bool solidSource = src == nullptr;
    if (mode == LowpMode::kSrcOver) {
        if (solidSource) {
            lowpSrcOverSolid(dst, lowpScale(solid, coverage), count);
        } else {
            blendRowWith<LowpMode::kSrcOver, false, Coverage::kConstant>(dst, src, solid, nullptr, coverage,
                                                                         count);
        }
    } else if (solidSource) {
        blendRowWith<LowpMode::kSrc, true, Coverage::kConstant>(dst, src, solid, nullptr, coverage, count);
    } else {
        blendRowWith<LowpMode::kSrc, false, Coverage::kConstant>(dst, src, solid, nullptr, coverage, count);
    }
}

SKC_SIMD_CLONES void lowpFillRow(uint32_t* dst, uint32_t pixel, int count) {
    if (pixel == (pixel & 0xff) * 0x01010101u) {
        // White, transparent and other one-byte patterns (most clears) go to memset, which stores
        // long rows without first reading the lines it overwrites.
        std::memset(dst, static_cast<int>(pixel & 0xff), static_cast<size_t>(count) * sizeof(uint32_t));
        return;
    }
    const U32 v = pixel - U32{};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        store(dst + i, v);
    }
    for (; i < count; ++i) {
        dst[i] = pixel;
    }
}

SKC_SIMD_CLONES void lowpSrcOverSolid(uint32_t* dst, uint32_t color, int count) {
    const uint32_t inv = (255 - (color >> 24)) + ((255 - (color >> 24)) >> 7);
    const U16 invV = (U16)((inv * 0x00010001u) - U32{});
    const U16 low = (U16)((((color & kPairMask) << 8) + 0x00800080u) - U32{});
    const U16 high = (U16)(((((color >> 8) & kPairMask) << 8) + 0x00800080u) - U32{});
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const U32 d = load(dst + i);
        const U32 l = (U32)(((U16)lowPairs(d) * invV + low) >> 8);
        const U32 h = (U32)(((U16)highPairs(d) * invV + high) >> 8);
        store(dst + i, l | (h << 8));
    }
    for (; i < count; ++i) {
        dst[i] = lowpSrcOverSolidPixel(color, dst[i]);
    }
}

uint32_t lowpScale(uint32_t pixel, uint8_t coverage) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= div255(((pixel >> shift) & 0xff) * coverage) << shift;
    }
    return out;
}

SKC_SIMD_CLONES void lowpScaleRow(const uint32_t* pixels, uint8_t alpha, int count, uint32_t* out) {
    const U32 factor = (uint32_t(alpha) * 0x00010001u) - U32{};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        store(out + i, scalePixels(load(pixels + i), factor));
    }
    for (; i < count; ++i) {
        out[i] = lowpScale(pixels[i], alpha);
    }
}

SKC_SIMD_CLONES void lowpMulCoverage(const uint8_t* a, const uint8_t* b, int count, uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        const uint32_t v = uint32_t(a[i]) * b[i] + 128;
        out[i] = static_cast<uint8_t>((v + (v >> 8)) >> 8);
    }
}

namespace {

using F8 = float __attribute__((vector_size(32)));
using F8Unaligned = float __attribute__((vector_size(32), aligned(4)));
using I8 = int32_t __attribute__((vector_size(32)));

// One channel of eight colours as bytes at the given shift. Written so that NaN becomes 0.
[[gnu::always_inline]] inline U32 packChannel(F8 v, int shift) {
    v = v > 0.0f ? v : F8{};
    v = v < 1.0f ? v : F8{} + 1.0f;
    return (U32) __builtin_convertvector(v * 255.0f + 0.5f, I8) << shift;
}

[[gnu::always_inline]] inline F8 loadFloats(const float* p) {
    return *reinterpret_cast<const F8Unaligned*>(p);
}

// As packChannel for one value.
inline uint32_t packByte(float v) {
    return static_cast<uint32_t>(std::min(std::max(0.0f, v), 1.0f) * 255.0f + 0.5f);
}

} // namespace

SKC_SIMD_CLONES void lowpPackSpan(const ColorSpan& span, int count, bool redFirst, uint32_t* out) {
    const float* first = redFirst ? span.r : span.b;
    const float* third = redFirst ? span.b : span.r;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        store(out + i, packChannel(loadFloats(first + i), 0) | packChannel(loadFloats(span.g + i), 8) |
                           packChannel(loadFloats(third + i), 16) | packChannel(loadFloats(span.a + i), 24));
    }
    for (; i < count; ++i) {
        out[i] = packByte(first[i]) | packByte(span.g[i]) << 8 | packByte(third[i]) << 16 |
                 packByte(span.a[i]) << 24;
    }
}

SKC_SIMD_CLONES void lowpSwapRedBlue(const uint32_t* pixels, int count, uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        out[i] = (p & 0xff00ff00u) | ((p & 0xff) << 16) | ((p >> 16) & 0xff);
    }
}

} // namespace skc

#pragma once

#include "src/pipeline/ColorSpan.h"

#include <cstdint>

namespace skc {

// The 8-bit pipeline for premultiplied 8888 destinations: what skia computes in 16-bit lanes when no
// stage needs float. Pixels are 32-bit words with alpha in the top byte; the other three bytes are
// colour channels in either order, the same for source and destination, since every formula here
// treats them alike. x / 255 is rounded to nearest ((x + 128 + ((x + 128) >> 8)) >> 8): with that, a
// colour at partial coverage over the same opaque colour leaves it exactly as it was.

enum class LowpMode { kSrcOver, kSrc };

namespace lowp {

// Single pixels: the pairs of channels (red-blue and green-alpha, or blue-red) sit in the 16-bit halves
// of a 32-bit word, where no product or sum reaches the other half.
constexpr uint32_t kPairMask = 0x00ff00ff;

// Each half over 255, rounded to nearest (the halves stay below 65536, so no carry crosses over).
inline uint32_t div255Pairs(uint32_t v) {
    v += 0x00800080u;
    return ((v + ((v >> 8) & kPairMask)) >> 8) & kPairMask;
}

// (pairs * factor) / 255 in each half.
inline uint32_t scalePairs(uint32_t pairs, uint32_t factor) {
    return div255Pairs(pairs * factor);
}

// Each half pinned at 255.
inline uint32_t clampPairs(uint32_t pairs) {
    const uint32_t over = (pairs >> 8) & 0x00010001u;
    return (pairs | over * 0xff) & kPairMask;
}

} // namespace lowp

// One pixel of lowpBlendRow: source s over (or, for kSrc, interpolated towards) d by coverage.
inline uint32_t lowpBlendPixel(LowpMode mode, uint32_t s, uint32_t d, uint32_t coverage) {
    using namespace lowp;
    const uint32_t sLow = s & kPairMask, sHigh = (s >> 8) & kPairMask;
    const uint32_t dLow = d & kPairMask, dHigh = (d >> 8) & kPairMask;
    if (mode == LowpMode::kSrcOver) {
        const uint32_t low = scalePairs(sLow, coverage), high = scalePairs(sHigh, coverage);
        const uint32_t inv = 255 - (high >> 16);
        return clampPairs(low + scalePairs(dLow, inv)) | clampPairs(high + scalePairs(dHigh, inv)) << 8;
    }
    const uint32_t inv = 255 - coverage;
    return div255Pairs(sLow * coverage + dLow * inv) | (div255Pairs(sHigh * coverage + dHigh * inv) << 8);
}

// A solid colour at one coverage, scaled once, going over pixel after pixel with lowpBlendPixel's
// source-over arithmetic.
class LowpSolidOver {
public:
    LowpSolidOver(uint32_t color, uint32_t coverage)
        : fLow(lowp::scalePairs(color & lowp::kPairMask, coverage)),
          fHigh(lowp::scalePairs((color >> 8) & lowp::kPairMask, coverage)), fInv(255 - (fHigh >> 16)) {}

    uint32_t over(uint32_t d) const {
        using namespace lowp;
        return clampPairs(fLow + scalePairs(d & kPairMask, fInv)) |
               clampPairs(fHigh + scalePairs((d >> 8) & kPairMask, fInv)) << 8;
    }

private:
    uint32_t fLow, fHigh, fInv;
};

// Source-over of a solid colour at full coverage on one pixel, with skia's legacy arithmetic for that
// case: (d * (256 - a, nudged) + c * 256 + 128) / 256, which fits 16 bits for premultiplied colours.
inline uint32_t lowpSrcOverSolidPixel(uint32_t color, uint32_t d) {
    using namespace lowp;
    const uint32_t inv = (255 - (color >> 24)) + ((255 - (color >> 24)) >> 7);
    const uint32_t low =
        (((d & kPairMask) * inv + ((color & kPairMask) << 8) + 0x00800080u) >> 8) & kPairMask;
    const uint32_t high =
        ((((d >> 8) & kPairMask) * inv + (((color >> 8) & kPairMask) << 8) + 0x00800080u) >> 8) & kPairMask;
    return low | high << 8;
}

// dst = mode(src, dst) for count pixels, with src first scaled by coverage (source-over) or the result
// interpolated from dst by it (source). src null means every source pixel is `solid`; coverage null
// means full coverage.
void lowpBlendRow(LowpMode mode, uint32_t* dst, const uint32_t* src, uint32_t solid, const uint8_t* coverage,
                  int count);

// As lowpBlendRow with one coverage value for every pixel.
void lowpBlendRowConstant(LowpMode mode, uint32_t* dst, const uint32_t* src, uint32_t solid, uint8_t coverage,
                          int count);

// count pixels set to pixel, for rows longer than a few pixels.
void lowpFillRow(uint32_t* dst, uint32_t pixel, int count);

// count pixels set to pixel.
inline void lowpFill(uint32_t* dst, uint32_t pixel, int count) {
    // Short rows (edges, small shapes) are not worth a call.
    constexpr int kShortRow = 16;
    if (count >= kShortRow) {
        lowpFillRow(dst, pixel, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        dst[i] = pixel;
    }
}

// Source-over of one colour already scaled by its coverage, over count pixels (lowpSrcOverSolidPixel).
void lowpSrcOverSolid(uint32_t* dst, uint32_t color, int count);

// A pixel with every channel scaled by coverage / 255.
uint32_t lowpScale(uint32_t pixel, uint8_t coverage);

// pixels[i] scaled by alpha / 255 into out.
void lowpScaleRow(const uint32_t* pixels, uint8_t alpha, int count, uint32_t* out);

// a[i] * b[i] / 255, rounded.
void lowpMulCoverage(const uint8_t* a, const uint8_t* b, int count, uint8_t* out);

// Premultiplied float colours clamped to [0, 1] and rounded to bytes; redFirst puts red in the lowest
// byte (RGBA in memory), else blue (BGRA).
void lowpPackSpan(const ColorSpan& span, int count, bool redFirst, uint32_t* out);

// Pixels with the lowest and third bytes exchanged (RGBA to BGRA and back).
void lowpSwapRedBlue(const uint32_t* pixels, int count, uint32_t* out);

} // namespace skc

#include "src/pipeline/LowpBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using skc::LowpMode;

// Premultiplied pixels packed as the 8-bit pipeline takes them: alpha in the top byte.
uint32_t pixel(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t a) {
    return c0 | c1 << 8 | c2 << 16 | a << 24;
}

uint32_t channel(uint32_t p, int i) {
    return (p >> (8 * i)) & 0xff;
}

// The float definition: source scaled by coverage then over the destination (source-over), or the
// destination moved towards the source by coverage (source).
uint32_t reference(LowpMode mode, uint32_t s, uint32_t d, uint32_t coverage) {
    const double c = coverage / 255.0;
    const double sa = channel(s, 3) / 255.0;
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const double sv = channel(s, i) / 255.0, dv = channel(d, i) / 255.0;
        const double v = mode == LowpMode::kSrcOver ? sv * c + dv * (1 - sa * c) : sv * c + dv * (1 - c);
        out |= uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << (8 * i);
    }
    return out;
}

int largestDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int i = 0; i < 4; ++i) {
        largest = std::max(largest, std::abs(int(channel(a, i)) - int(channel(b, i))));
    }
    return largest;
}

// Premultiplied colours and destinations that reach the corners: transparent, opaque, nearly either.
std::vector<uint32_t> samplePixels() {
    std::vector<uint32_t> pixels;
    for (uint32_t a : {0u, 1u, 77u, 127u, 128u, 200u, 254u, 255u}) {
        pixels.push_back(pixel(a, a / 2, a / 3, a));
        pixels.push_back(pixel(0, a, a / 5, a));
    }
    return pixels;
}

struct RowCall {
    const char* name;
    bool solid;
    bool perPixelCoverage;
    bool constantCoverage;
};

constexpr RowCall kRowCalls[] = {
    {"solid, full coverage", true, false, false},       {"solid, coverage per pixel", true, true, false},
    {"solid, one coverage", true, false, true},         {"pixels, full coverage", false, false, false},
    {"pixels, coverage per pixel", false, true, false}, {"pixels, one coverage", false, false, true},
};

// Runs one call over a row of count destination pixels; every source and coverage value is the same
// so each result can be checked against one expected pixel.
std::vector<uint32_t> blendRow(const RowCall& call, LowpMode mode, uint32_t s, uint32_t d, uint8_t coverage,
                               int count) {
    std::vector<uint32_t> dst(size_t(count), d), src(size_t(count), s);
    std::vector<uint8_t> cover(size_t(count), coverage);
    if (call.constantCoverage) {
        skc::lowpBlendRowConstant(mode, dst.data(), call.solid ? nullptr : src.data(), s, coverage, count);
    } else {
        skc::lowpBlendRow(mode, dst.data(), call.solid ? nullptr : src.data(), s,
                          call.perPixelCoverage ? cover.data() : nullptr, count);
    }
    return dst;
}

TEST(LowpBlendTest, RowsStayWithinOneStepOfTheFloatBlend) {
    const std::vector<uint32_t> pixels = samplePixels();
    // Lengths on either side of the vector width and of the short-span cut-off, so that vector bodies
    // and pixel-by-pixel tails both run.
    for (const RowCall& call : kRowCalls) {
        for (LowpMode mode : {LowpMode::kSrcOver, LowpMode::kSrc}) {
            for (int count : {1, 3, 8, 15, 16, 17, 40}) {
                for (uint32_t s : pixels) {
                    for (uint32_t d : pixels) {
                        for (uint8_t coverage : {0, 1, 128, 254, 255}) {
                            const uint8_t used =
                                call.perPixelCoverage || call.constantCoverage ? coverage : 255;
                            const uint32_t expected = reference(mode, s, d, used);
                            const std::vector<uint32_t> row = blendRow(call, mode, s, d, used, count);
                            for (uint32_t got : row) {
                                ASSERT_LE(largestDifference(got, expected), 1)
                                    << call.name << (mode == LowpMode::kSrc ? " source" : " source-over")
                                    << " count " << count << " src " << std::hex << s << " dst " << d
                                    << " coverage " << std::dec << int(used);
                            }
                            // Vector bodies and scalar tails agree exactly.
                            ASSERT_TRUE(
                                std::all_of(row.begin(), row.end(), [&](uint32_t v) { return v == row[0]; }))
                                << call.name << " count " << count;
                        }
                    }
                }
            }
        }
    }
}

TEST(LowpBlendTest, PartialCoverageOverTheSameOpaqueColourLeavesIt) {
    // An anti-aliased edge drawn over pixels its own colour already covers, as where shapes of one
    // colour overlap.
    for (uint32_t c = 0; c < 256; c += 3) {
        const uint32_t colour = pixel(c, 255 - c, (c * 7) & 0xff, 255);
        std::vector<uint8_t> coverage;
        for (int v = 1; v < 255; ++v) {
            coverage.push_back(uint8_t(v));
        }
        const int count = int(coverage.size());
        for (const RowCall& call : kRowCalls) {
            for (LowpMode mode : {LowpMode::kSrcOver, LowpMode::kSrc}) {
                std::vector<uint32_t> dst(coverage.size(), colour), src(coverage.size(), colour);
                const uint32_t* source = call.solid ? nullptr : src.data();
                if (call.constantCoverage) {
                    for (int i = 0; i < count; ++i) {
                        skc::lowpBlendRowConstant(mode, dst.data() + i, source ? source + i : nullptr, colour,
                                                  coverage[size_t(i)], 1);
                    }
                } else {
                    skc::lowpBlendRow(mode, dst.data(), source, colour,
                                      call.perPixelCoverage ? coverage.data() : nullptr, count);
                }
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(dst[size_t(i)], colour)
                        << call.name << " coverage " << int(coverage[size_t(i)]);
                }
            }
        }
    }
}

TEST(LowpBlendTest, SinglePixelsMatchTheRowBlend) {
    const std::vector<uint32_t> pixels = samplePixels();
    for (LowpMode mode : {LowpMode::kSrcOver, LowpMode::kSrc}) {
        for (uint32_t s : pixels) {
            for (uint32_t d : pixels) {
                for (uint8_t coverage : {1, 100, 255}) {
                    // A whole vector block, and a short span blended as a padded block.
                    for (int count : {16, 7}) {
                        uint32_t row[16];
                        std::fill_n(row, 16, d);
                        uint8_t cover[16];
                        std::fill_n(cover, 16, coverage);
                        skc::lowpBlendRow(mode, row, nullptr, s, cover, count);
                        EXPECT_EQ(skc::lowpBlendPixel(mode, s, d, coverage), row[count - 1]) << count;
                        if (count < 16) {
                            EXPECT_EQ(row[count], d) << "the pixel after the span";
                        }
                    }
                }
                uint32_t row[16];
                std::fill_n(row, 16, d);
                skc::lowpSrcOverSolid(row, s, 16);
                EXPECT_EQ(skc::lowpSrcOverSolidPixel(s, d), row[0]);
            }
        }
    }
}

TEST(LowpBlendTest, FillsSetEveryPixelOfTheRowAndNoMore) {
    // Pixels of one repeated byte (filled by memset) and others, short rows and long.
    for (uint32_t pixel : {0x00000000u, 0xffffffffu, 0x80808080u, 0xff2050a0u}) {
        for (int count : {1, 15, 16, 17, 40}) {
            std::vector<uint32_t> row(size_t(count) + 1, 0x12345678u);
            skc::lowpFill(row.data(), pixel, count);
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(row[size_t(i)], pixel) << std::hex << pixel << std::dec << " count " << count;
            }
            EXPECT_EQ(row[size_t(count)], 0x12345678u) << "the pixel after the row";
        }
    }
}

} // namespace

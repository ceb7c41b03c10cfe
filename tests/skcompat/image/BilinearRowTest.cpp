#include "include/core/SkPixmap.h"
#include "src/shaders/BilinearSpan.h"
#include "src/shaders/ImageSampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct RowCase {
    const char* name;
    float start; // image x of the first sample
    float step;  // image pixels per sample
    float y;
    int count;
};

// Enlarged, shrunk (up to the row sampler's limit), mirrored, and running off either side and the top
// and bottom of the image, where taps are clamped.
constexpr RowCase kCases[] = {
    {"enlarged", 0.3f, 1 / 1.7f, 5.25f, 200},
    {"shrunk", -1.0f, 1.9f, 7.5f, 20},
    {"mirrored", 19.7f, -0.45f, 3.8f, 50},
    {"off the left and top", -4.2f, 0.37f, -2.0f, 77},
    {"off the right and bottom", 15.1f, 0.61f, 31.6f, 33},
    {"one sample", 8.0f, 1.0f, 8.0f, 1},
};

TEST(BilinearRowTest, FixedPointRowsMatchTheFloatSampling) {
    constexpr int kWidth = 21, kHeight = 13;
    // Noise with sharp steps between neighbours, premultiplied.
    std::vector<uint32_t> pixels(kWidth * kHeight);
    uint32_t state = 7;
    for (uint32_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        const uint32_t a = (state >> 24) | 0x20;
        const uint32_t r = (state >> 8) % (a + 1), g = (state >> 16) % (a + 1), b = state % (a + 1);
        p = r | g << 8 | b << 16 | a << 24;
    }
    for (SkColorType type : {kRGBA_8888_SkColorType, kBGRA_8888_SkColorType}) {
        const SkPixmap pixmap(SkImageInfo::Make(kWidth, kHeight, type, kPremul_SkAlphaType), pixels.data(),
                              kWidth * 4);
        skc::ImageSampling sampling;
        sampling.filter = SkFilterMode::kLinear;
        for (const RowCase& c : kCases) {
            for (bool redFirst : {true, false}) {
                std::vector<float> xs(size_t(c.count)), ys(size_t(c.count), c.y);
                for (int i = 0; i < c.count; ++i) {
                    xs[size_t(i)] = c.start + c.step * float(i);
                }
                skc::ColorSpan expected;
                skc::samplePixmap(pixmap, sampling, xs.data(), ys.data(), c.count, expected);
                std::vector<uint16_t> columns(4 * (2 * size_t(c.count) + 2));
                std::vector<uint32_t> row(size_t(c.count));
                const bool swap = (type == kRGBA_8888_SkColorType) != redFirst;
                ASSERT_TRUE(skc::sampleBilinearRow8888(pixmap, xs.data(), c.y, c.count, swap, columns.data(),
                                                       row.data()))
                    << c.name;
                for (int i = 0; i < c.count; ++i) {
                    const float* planes[4] = {redFirst ? expected.r : expected.b, expected.g,
                                              redFirst ? expected.b : expected.r, expected.a};
                    for (int channel = 0; channel < 4; ++channel) {
                        const int want = int(std::lround(planes[channel][i] * 255));
                        const int got = int((row[size_t(i)] >> (8 * channel)) & 0xff);
                        ASSERT_LE(std::abs(got - want), 1) << c.name << " sample " << i << " channel "
                                                           << channel << (redFirst ? " RGBA" : " BGRA");
                    }
                }
            }
        }
    }
}

TEST(BilinearRowTest, RowsReadingTooManyColumnsAreLeftToTheFloatSampling) {
    std::vector<uint32_t> pixels(64 * 2, 0xff000000u);
    const SkPixmap pixmap(SkImageInfo::MakeN32Premul(64, 2), pixels.data(), 64 * 4);
    const float xs[4] = {0.5f, 20.5f, 40.5f, 60.5f};
    uint16_t columns[4 * 10];
    uint32_t row[4] = {1, 2, 3, 4};
    EXPECT_FALSE(skc::sampleBilinearRow8888(pixmap, xs, 1.0f, 4, false, columns, row));
    EXPECT_EQ(row[0], 1u);
}

} // namespace

#include "src/pipeline/PixelSpan.h"
#include "include/core/SkPixmap.h"
#include "src/pipeline/HalfFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

float bitsToFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(HalfFloat, ConvertsEdgeValuesWithRoundToNearestEven) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        uint16_t half;
    } cases[] = {
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {1.0f, 0x3c00},
        {-2.0f, 0xc000},
        {0.5f, 0x3800},
        {65504.0f, 0x7bff}, // largest finite half
        {65519.0f, 0x7bff}, // rounds down to it
        {65520.0f, 0x7c00}, // halfway to the next power: rounds to infinity
        {inf, 0x7c00},
        {-inf, 0xfc00},
        {bitsToFloat(0x38800000), 0x0400}, // smallest normal half, 2^-14
        {bitsToFloat(0x33800000), 0x0001}, // smallest denormal, 2^-24
        {bitsToFloat(0x33000000), 0x0000}, // 2^-25: a tie, to even (zero)
        {bitsToFloat(0x33c00000), 0x0002}, // 3 * 2^-25: a tie, to even (2)
        {1.0f + 1.0f / 2048, 0x3c00},      // tie between 1 and the next half: to even
        {1.0f + 3.0f / 2048, 0x3c02},      // tie: to even, upwards
        {1.0f + 1.5f / 2048, 0x3c01},      // above the tie
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(skc::floatToHalf(c.value), c.half);
    }
    EXPECT_TRUE(std::isnan(skc::halfToFloat(skc::floatToHalf(std::nanf("")))));
    EXPECT_EQ(skc::halfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(skc::halfToFloat(0x7bff), 65504.0f);
    EXPECT_EQ(skc::halfToFloat(0xfc00), -inf);
    // Every finite half survives the round trip through float.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        if ((h & 0x7c00) == 0x7c00) {
            continue;
        }
        ASSERT_EQ(skc::floatToHalf(skc::halfToFloat(static_cast<uint16_t>(h))), h);
    }
}

struct Pixels {
    SkImageInfo info;
    std::vector<uint8_t> bytes;
    SkPixmap pixmap;

    Pixels(SkColorType ct, SkAlphaType at, int width)
        : info(SkImageInfo::Make(width, 1, ct, at)), bytes(info.minRowBytes()),
          pixmap(info, bytes.data(), info.minRowBytes()) {}
};

skc::ColorSpan spanOf(std::initializer_list<SkPMColor4f> colors) {
    skc::ColorSpan span{};
    int i = 0;
    for (const SkPMColor4f& c : colors) {
        span.r[i] = c.fR;
        span.g[i] = c.fG;
        span.b[i] = c.fB;
        span.a[i] = c.fA;
        ++i;
    }
    return span;
}

TEST(PixelSpan, EveryFormatRoundTripsPremultipliedColours) {
    // Values exact in 8 bits, in half floats and in floats, with alpha 1 where colour must survive
    // unpremultiplication unchanged.
    const skc::ColorSpan colors = spanOf({{0, 0, 0, 0},
                                          {1, 1, 1, 1},
                                          {51 / 255.0f, 102 / 255.0f, 204 / 255.0f, 1},
                                          {0, 0, 0, 128 / 255.0f},
                                          {0, 0, 0, 1}});
    const int count = 5;
    struct Case {
        SkColorType ct;
        SkAlphaType at;
        float tolerance;
    } cases[] = {
        {kRGBA_8888_SkColorType, kPremul_SkAlphaType, 1e-6f},
        {kBGRA_8888_SkColorType, kPremul_SkAlphaType, 1e-6f},
        {kRGBA_8888_SkColorType, kUnpremul_SkAlphaType, 1e-6f},
        {kBGRA_8888_SkColorType, kUnpremul_SkAlphaType, 1e-6f},
        {kRGBA_F16_SkColorType, kPremul_SkAlphaType, 1e-3f},
        {kRGBA_F16_SkColorType, kUnpremul_SkAlphaType, 1e-3f},
        {kRGBA_F32_SkColorType, kPremul_SkAlphaType, 0},
        {kRGBA_F32_SkColorType, kUnpremul_SkAlphaType, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour type " << c.ct << " alpha type " << c.at);
        Pixels px(c.ct, c.at, count);
        skc::storeSpan(px.pixmap, 0, 0, count, colors);
        skc::ColorSpan loaded;
        skc::loadSpan(px.pixmap, 0, 0, count, loaded);
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(loaded.r[i], colors.r[i], c.tolerance) << i;
            EXPECT_NEAR(loaded.g[i], colors.g[i], c.tolerance) << i;
            EXPECT_NEAR(loaded.b[i], colors.b[i], c.tolerance) << i;
            EXPECT_NEAR(loaded.a[i], colors.a[i], c.tolerance) << i;
        }
    }
}

TEST(PixelSpan, EightBitStoresClampRoundAndOrderBytes) {
    Pixels rgba(kRGBA_8888_SkColorType, kPremul_SkAlphaType, 4);
    const skc::ColorSpan colors = spanOf({{0.5f, 0.25f, 1, 1},
                                          {1.5f, -0.2f, std::nanf(""), 1},
                                          {0.5f / 255, 1.49f / 255, 1.5f / 255, 1},
                                          {0.2f, 0.1f, 0.0f, 0.4f}});
    skc::storeSpan(rgba.pixmap, 0, 0, 4, colors);
    const std::vector<uint8_t> expected = {
        128, 64, 255, 255, // round(v * 255)
        255, 0,  0,   255, // out of range and NaN pinned
        1,   1,  2,   255, // halves round up
        51,  26, 0,   102,
    };
    EXPECT_EQ(rgba.bytes, expected);

    Pixels bgra(kBGRA_8888_SkColorType, kPremul_SkAlphaType, 1);
    skc::storeSpan(bgra.pixmap, 0, 0, 1, colors);
    EXPECT_EQ(bgra.bytes, (std::vector<uint8_t>{255, 64, 128, 255}));
}

TEST(PixelSpan, UnpremulStoresDivideByAlphaAndLoadsMultiply) {
    Pixels px(kRGBA_8888_SkColorType, kUnpremul_SkAlphaType, 2);
    const skc::ColorSpan colors = spanOf({{0.25f, 0.1f, 0, 0.5f}, {0.3f, 0.3f, 0.3f, 0}});
    skc::storeSpan(px.pixmap, 0, 0, 2, colors);
    EXPECT_EQ(px.bytes, (std::vector<uint8_t>{128, 51, 0, 128, 0, 0, 0, 0}));

    skc::ColorSpan loaded;
    skc::loadSpan(px.pixmap, 0, 0, 1, loaded);
    EXPECT_FLOAT_EQ(loaded.r[0], (128 / 255.0f) * (128 / 255.0f));
    EXPECT_FLOAT_EQ(loaded.a[0], 128 / 255.0f);
}

TEST(PixelSpan, AlphaOnlyAndOpaqueFormats) {
    Pixels a8(kAlpha_8_SkColorType, kPremul_SkAlphaType, 2);
    skc::storeSpan(a8.pixmap, 0, 0, 2, spanOf({{1, 1, 1, 0.2f}, {0, 0, 0, 1}}));
    EXPECT_EQ(a8.bytes, (std::vector<uint8_t>{51, 255}));
    skc::ColorSpan loaded;
    skc::loadSpan(a8.pixmap, 0, 0, 2, loaded);
    EXPECT_EQ(loaded.r[0], 0);
    EXPECT_EQ(loaded.g[0], 0);
    EXPECT_EQ(loaded.b[0], 0);
    EXPECT_FLOAT_EQ(loaded.a[0], 0.2f);

    // Opaque pixels read as alpha 1 whatever the alpha byte holds.
    Pixels opaque(kBGRA_8888_SkColorType, kOpaque_SkAlphaType, 1);
    opaque.bytes = {10, 20, 30, 7};
    skc::loadSpan(opaque.pixmap, 0, 0, 1, loaded);
    EXPECT_FLOAT_EQ(loaded.r[0], 30 / 255.0f);
    EXPECT_FLOAT_EQ(loaded.b[0], 10 / 255.0f);
    EXPECT_EQ(loaded.a[0], 1.0f);
}

TEST(PixelSpan, FloatFormatsKeepOutOfRangeValues) {
    const skc::ColorSpan colors = spanOf({{2.5f, -0.5f, 0.125f, 1}});
    Pixels f32(kRGBA_F32_SkColorType, kPremul_SkAlphaType, 1);
    Pixels f16(kRGBA_F16_SkColorType, kPremul_SkAlphaType, 1);
    for (Pixels* px : {&f32, &f16}) {
        skc::storeSpan(px->pixmap, 0, 0, 1, colors);
        skc::ColorSpan loaded;
        skc::loadSpan(px->pixmap, 0, 0, 1, loaded);
        EXPECT_EQ(loaded.r[0], 2.5f);
        EXPECT_EQ(loaded.g[0], -0.5f);
        EXPECT_EQ(loaded.b[0], 0.125f);
    }
}

TEST(PixelSpan, SpansStartAtTheirPixel) {
    SkImageInfo info = SkImageInfo::Make(3, 2, kRGBA_8888_SkColorType, kPremul_SkAlphaType);
    std::vector<uint8_t> bytes(16 * 2, 0); // 16 row bytes: one pixel of padding per row
    SkPixmap pixmap(info, bytes.data(), 16);
    skc::storeSpan(pixmap, 1, 1, 2, spanOf({{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(bytes[16 + 4], 255);
    EXPECT_EQ(bytes[16 + 9], 255);
    EXPECT_EQ(bytes[16 + 0], 0);
    EXPECT_EQ(bytes[16 + 12], 0);
}

} // namespace

// Colour packing, premultiplication and the HSV conversions, against hand-computed values.

#include "include/core/SkColor.h"
#include "include/core/SkBlendMode.h"

#include <gtest/gtest.h>

namespace orrery::test {
namespace {

TEST(SkColorTest, PackingMacros) {
    const SkColor c = SkColorSetARGB(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c, 0x12345678u);
    EXPECT_EQ(SkColorGetA(c), 0x12u);
    EXPECT_EQ(SkColorGetR(c), 0x34u);
    EXPECT_EQ(SkColorGetG(c), 0x56u);
    EXPECT_EQ(SkColorGetB(c), 0x78u);
    EXPECT_EQ(SkColorSetA(c, 0xFF), 0xFF345678u);
    EXPECT_EQ(SkColorSetRGB(1, 2, 3), 0xFF010203u);
    EXPECT_EQ(SK_ColorGRAY, 0xFF888888u);
}

// Hue in degrees, saturation and value in [0, 1], worked out by hand from the max, min and
// delta of the channels.
TEST(SkColorTest, RGBToHSV) {
    const struct {
        SkColor color;
        float h, s, v;
    } cases[] = {
        {SK_ColorBLACK, 0, 0, 0},
        {SK_ColorWHITE, 0, 0, 1},
        {SK_ColorGRAY, 0, 0, 0x88 / 255.0f},
        {SK_ColorRED, 0, 1, 1},
        {SK_ColorGREEN, 120, 1, 1},
        {SK_ColorBLUE, 240, 1, 1},
        {SK_ColorYELLOW, 60, 1, 1},
        {SK_ColorMAGENTA, 300, 1, 1},
        // r is the max and g < b, so the hue wraps below 360.
        {SkColorSetRGB(200, 50, 100), 360 - 60 * 50.0f / 150, 150.0f / 200, 200 / 255.0f},
        {SkColorSetRGB(10, 20, 30), 210, 20.0f / 30, 30 / 255.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        SkScalar hsv[3];
        SkColorToHSV(c.color, hsv);
        EXPECT_FLOAT_EQ(hsv[0], c.h);
        EXPECT_FLOAT_EQ(hsv[1], c.s);
        EXPECT_FLOAT_EQ(hsv[2], c.v);
    }
}

TEST(SkColorTest, HSVToColor) {
    const struct {
        float h, s, v;
        SkColor color;
    } cases[] = {
        {0, 1, 1, SK_ColorRED},
        {120, 1, 1, SK_ColorGREEN},
        {240, 1, 1, SK_ColorBLUE},
        {300, 1, 1, SK_ColorMAGENTA},
        {30, 1, 1, SkColorSetRGB(255, 128, 0)},          // t = 0.5 * 255 = 127.5 rounds up
        {200, 0.5f, 0.8f, SkColorSetRGB(102, 170, 204)}, // p = 102, q = 170 (169.999...), v = 204
        {359.9f, 1, 1, SkColorSetRGB(255, 0, 0)},        // q = 255 * (1 - 0.9983) rounds to 0
        {360, 1, 1, SK_ColorRED},                        // out of range hue counts as 0
        {-10, 1, 1, SK_ColorRED},
        {SK_ScalarNaN, 1, 1, SK_ColorRED},
        {45, 0, 0.5f, SkColorSetRGB(128, 128, 128)}, // grey: 127.5 rounds up
        {45, 2, 2, SkColorSetRGB(255, 191, 0)},      // saturation and value pinned to 1
        {45, -1, 0.5f, SkColorSetRGB(128, 128, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        const SkScalar hsv[3] = {c.h, c.s, c.v};
        EXPECT_EQ(SkHSVToColor(hsv), c.color);
        EXPECT_EQ(SkHSVToColor(0x40, hsv), SkColorSetA(c.color, 0x40));
    }
}

TEST(SkColorTest, HSVRoundTripsEveryChannelStep) {
    for (unsigned r = 0; r < 256; r += 15) {
        for (unsigned g = 0; g < 256; g += 17) {
            for (unsigned b = 0; b < 256; b += 51) {
                const SkColor color = SkColorSetARGB(0x80, r, g, b);
                SkScalar hsv[3];
                SkColorToHSV(color, hsv);
                ASSERT_EQ(SkHSVToColor(0x80, hsv), color) << r << " " << g << " " << b;
            }
        }
    }
}

TEST(SkColorTest, Premultiply) {
    // Native order puts blue in the low byte; channels are scaled by alpha / 255, rounded.
    EXPECT_EQ(SkPreMultiplyARGB(255, 10, 20, 30), 0xFF0A141Eu);
    EXPECT_EQ(SkPreMultiplyARGB(128, 255, 100, 0), 0x80803200u);
    EXPECT_EQ(SkPreMultiplyColor(SkColorSetARGB(0, 255, 255, 255)), 0u);
}

TEST(SkColorTest, Color4f) {
    const SkColor4f c = SkColor4f::FromColor(SkColorSetARGB(255, 255, 0, 51));
    EXPECT_FLOAT_EQ(c.fR, 1);
    EXPECT_FLOAT_EQ(c.fB, 0.2f);
    EXPECT_EQ(c[3], 1);
    EXPECT_TRUE(c.isOpaque());
    EXPECT_EQ(c.toSkColor(), SkColorSetARGB(255, 255, 0, 51));

    const struct {
        SkColor4f color;
        SkColor packed;
    } cases[] = {
        {{0.5f, 0.25f, 0.75f, 1}, SkColorSetARGB(255, 128, 64, 191)},
        {{2, -1, 0.999f, 0.5f}, SkColorSetARGB(128, 255, 0, 255)},
        {{SK_ScalarNaN, 0, 0, 1}, SkColorSetARGB(255, 0, 0, 0)},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.color.toSkColor(), k.packed);
    }

    const SkPMColor4f pm = SkColor4f{0.5f, 1, 0.25f, 0.5f}.premul();
    EXPECT_EQ(pm, (SkPMColor4f{0.25f, 0.5f, 0.125f, 0.5f}));
    EXPECT_EQ(pm.unpremul(), (SkColor4f{0.5f, 1, 0.25f, 0.5f}));
    EXPECT_EQ((SkPMColor4f{1, 1, 1, 0}).unpremul(), (SkColor4f{0, 0, 0, 0}));
    EXPECT_EQ(SkColors::kRed.toBytes_RGBA(), 0xFF0000FFu);
    EXPECT_EQ(SkColor4f::FromBytes_RGBA(0xFF0000FFu), SkColors::kRed);
}

TEST(SkBlendModeTest, Names) {
    EXPECT_STREQ(SkBlendMode_Name(SkBlendMode::kClear), "Clear");
    EXPECT_STREQ(SkBlendMode_Name(SkBlendMode::kSrcOver), "SrcOver");
    EXPECT_STREQ(SkBlendMode_Name(SkBlendMode::kColorDodge), "ColorDodge");
    EXPECT_STREQ(SkBlendMode_Name(SkBlendMode::kLuminosity), "Luminosity");
    EXPECT_STREQ(SkBlendMode_Name(static_cast<SkBlendMode>(kSkBlendModeCount)), "Unknown");
    EXPECT_EQ(kSkBlendModeCount, 29);
}

} // namespace
} // namespace orrery::test

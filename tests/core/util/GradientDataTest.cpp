#include "core/util/GradientData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr Color kRed{0xffff0000u};
constexpr Color kBlue{0xff0000ffu};

TEST(GradientData, AddPointClampsSortsAndHandsOutFreshIds) {
    GradientData g;
    const uint32_t high = g.addPoint(1.7, kRed, ColorData::Linear);
    const uint32_t low = g.addPoint(-1, kBlue, ColorData::Step);
    EXPECT_NE(high, low);
    ASSERT_EQ(g.count(), 2u);
    EXPECT_EQ(g.getCurveData()[0].position, 0.0);
    EXPECT_EQ(g.getCurveData()[1].position, 1.0);
    EXPECT_EQ(g.getCurveData()[0].id, low);
    g.setPositionById(high, -0.5);
    EXPECT_EQ(g.getCurveData()[0].position, -0.5);
    EXPECT_EQ(g.getCurveData()[0].id, high);
    const GradientData copy = g;
    EXPECT_EQ(copy.getCurveData()[0].id, high);
}

TEST(GradientData, LookupsAndRemoval) {
    GradientData g;
    const uint32_t only = g.addPoint(0.5, kRed, ColorData::Linear);
    g.removePointById(only);
    EXPECT_EQ(g.count(), 1u);
    EXPECT_EQ(g.getValueById(only), kRed);
    EXPECT_EQ(g.getValueById(only + 1000), Color{0xff000000u});
    EXPECT_EQ(g.getValueByIndex(-1), Color{0xff000000u});
    EXPECT_EQ(g.getValueByIndex(1), Color{0xff000000u});
    const uint32_t second = g.addPoint(0.9, kBlue, ColorData::Linear);
    g.removePointById(second);
    EXPECT_EQ(g.count(), 1u);
}

TEST(GradientData, SamplesInRgb) {
    GradientData g;
    EXPECT_EQ(g.getValueAtPosition(0.5, true, 0), Color{0xffffffffu});
    g.addPoint(0.0, Color{0x00ff0000u}, ColorData::Linear);
    g.addPoint(0.5, Color{0xff0000ffu}, ColorData::Step);
    g.addPoint(1.0, Color{0xff00ff00u}, ColorData::Linear);
    struct Case {
        double x;
        bool useAlpha;
        Color expected;
    };
    const Case cases[] = {
        {-1.0, true, Color{0x00ff0000u}},  {-1.0, false, Color{0xffff0000u}},
        {0.25, true, Color{0x7f7f007fu}},  {0.25, false, Color{0xff7f007fu}},
        {0.5, true, Color{0xff0000ffu}},   {0.75, true, Color{0xff0000ffu}},
        {0.999, true, Color{0xff0000ffu}}, {2.0, true, Color{0xff00ff00u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " useAlpha " << c.useAlpha);
        EXPECT_EQ(g.getValueAtPosition(c.x, c.useAlpha, 0).argb, c.expected.argb);
    }
}

TEST(GradientData, NanPositionsSampleAsPastTheEnd) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    GradientData sampled;
    sampled.addPoint(0.0, kRed, ColorData::Linear);
    sampled.addPoint(1.0, Color{0x800000ffu}, ColorData::Linear);
    EXPECT_EQ(sampled.getValueAtPosition(nan, true, 0).argb, 0x800000ffu);
    EXPECT_EQ(sampled.getValueAtPosition(nan, false, 1).argb, kBlue.argb);

    GradientData stored;
    stored.setGraph(
        {ColorData{1, 0.0, 0.0, kRed, ColorData::Linear}, ColorData{2, nan, 0.0, kBlue, ColorData::Linear}});
    EXPECT_EQ(stored.getValueAtPosition(0.5, true, 0).argb, stored.getCurveData().back().value.argb);
}

TEST(GradientData, SamplesInHsvAlongTheChosenArc) {
    struct Case {
        const char* name;
        Color left;
        Color right;
        int16_t mode;
        double t;
        Color expected;
    };
    const Case cases[] = {
        {"red to blue the short way passes magenta", kRed, kBlue, 1, 0.5, Color{0xffff00ffu}},
        {"red to blue the long way passes green", kRed, kBlue, 2, 0.5, Color{0xff00ff00u}},
        {"equal hues stay put the short way", kRed, kRed, 1, 0.5, kRed},
        {"equal hues turn once the long way", kRed, kRed, 2, 0.5, Color{0xff00ffffu}},
        {"start of the stretch", kRed, kBlue, 1, 0.0, kRed},
        // Hues about 350 and 10: the short way crosses 360 and wraps to about 5;
        // the long way runs down by about 340 to about 95.
        {"short way across zero wraps", Color{0xffff002au}, Color{0xffff2a00u}, 1, 0.75, Color{0xffff1500u}},
        {"long way across zero", Color{0xffff002au}, Color{0xffff2a00u}, 2, 0.75, Color{0xff6aff00u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradientData g;
        g.addPoint(0.0, c.left, ColorData::Linear);
        g.addPoint(1.0, c.right, ColorData::Linear);
        EXPECT_EQ(g.getValueAtPosition(c.t, false, c.mode).argb, c.expected.argb);
    }
    GradientData fading;
    fading.addPoint(0.0, Color{0x00ff0000u}, ColorData::Linear);
    fading.addPoint(1.0, Color{0xffff0000u}, ColorData::Linear);
    EXPECT_EQ(fading.getValueAtPosition(0.5, true, 1).alpha(), 127);
    EXPECT_EQ(fading.getValueAtPosition(0.5, false, 1).alpha(), 255);
}

TEST(GradientData, EqualityIgnoresIdsAndJitter) {
    GradientData a;
    a.addPoint(0.2, kRed, ColorData::Linear);
    GradientData b;
    b.addPoint(0.2, kRed, ColorData::Linear);
    b.setJitterById(b.getCurveData()[0].id, 0.7);
    EXPECT_TRUE(a == b);
    b.setValueById(b.getCurveData()[0].id, kBlue);
    EXPECT_FALSE(a == b);
}

TEST(GradientData, SetGraphAndSettersByIdKeepIdsAndResort) {
    GradientData g;
    g.setGraph({ColorData{7, 1.5, 0.25, kRed, ColorData::Linear},
                ColorData{3, -0.5, 0.0, kBlue, static_cast<ColorData::Interpolation>(4)}});
    ASSERT_EQ(g.count(), 2u);
    EXPECT_EQ(g.getCurveData()[0].id, 3u);
    EXPECT_EQ(g.getCurveData()[0].position, -0.5);
    EXPECT_EQ(g.getCurveData()[1].jitter, 0.25);
    EXPECT_EQ(g.getCurveData()[0].interpolation, 4);
    // Any non-zero interpolation holds the colour.
    EXPECT_EQ(g.getValueAtPosition(0.5, true, 0), kBlue);
    g.setInterpolationById(3, ColorData::Linear);
    EXPECT_NE(g.getValueAtPosition(0.5, true, 0), kBlue);
    g.setPositionById(7, -1.0);
    EXPECT_EQ(g.getCurveData()[0].id, 7u);
    g.setValueById(99, kBlue);
    g.setJitterById(7, 0.5);
    EXPECT_EQ(g.getValueById(7), kRed);
    EXPECT_EQ(g.getCurveData()[0].jitter, 0.5);
    EXPECT_EQ(g.getValueByIndex(1), kBlue);
    g.clear();
    EXPECT_EQ(g.count(), 0u);
}

} // namespace

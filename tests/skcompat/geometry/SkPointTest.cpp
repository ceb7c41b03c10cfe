// SkPoint and SkPoint3 lengths and normalisation, including the double-precision fallbacks
// for components whose squares overflow or underflow a float.

#include "include/core/SkPoint.h"
#include "include/core/SkPoint3.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orrery::test {
namespace {

TEST(SkPointTest, Length) {
    const struct {
        float x, y, length;
    } cases[] = {
        {3, 4, 5},
        {-3, 4, 5},
        {0, 0, 0},
        // Squares that overflow a float are redone in double.
        {3e30f, 4e30f, 5e30f},
        // Squares that underflow are not: tiny vectors measure zero, as in skia.
        {3e-30f, 4e-30f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_FLOAT_EQ(SkPoint::Length(c.x, c.y), c.length);
        EXPECT_FLOAT_EQ((SkPoint{c.x, c.y}).length(), c.length);
    }
    EXPECT_FLOAT_EQ(SkPoint::Distance({1, 1}, {4, 5}), 5);
}

// Normalisation always works in double, so tiny vectors normalise too.
TEST(SkPointTest, NormalizeAndSetLength) {
    const struct {
        const char* name;
        SkPoint p;
        bool ok;
        SkPoint unit;
        float oldLength;
    } cases[] = {
        {"simple", {3, 4}, true, {0.6f, 0.8f}, 5},
        {"huge", {3e30f, 4e30f}, true, {0.6f, 0.8f}, 5e30f},
        {"tiny", {3e-30f, 4e-30f}, true, {0.6f, 0.8f}, 5e-30f},
        {"zero", {0, 0}, false, {0, 0}, 0},
        {"infinite", {SK_ScalarInfinity, 1}, false, {0, 0}, 0},
        {"NaN", {SK_ScalarNaN, 1}, false, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkPoint p = c.p;
        EXPECT_EQ(p.normalize(), c.ok);
        EXPECT_FLOAT_EQ(p.fX, c.unit.fX);
        EXPECT_FLOAT_EQ(p.fY, c.unit.fY);

        SkVector v = c.p;
        EXPECT_FLOAT_EQ(SkPoint::Normalize(&v), c.oldLength);
        EXPECT_EQ(v, p);

        SkPoint scaled = c.p;
        EXPECT_EQ(scaled.setLength(10), c.ok);
        EXPECT_FLOAT_EQ(scaled.fX, c.unit.fX * 10);
        EXPECT_FLOAT_EQ(scaled.fY, c.unit.fY * 10);
    }
}

TEST(SkPointTest, ProductsAndOperators) {
    const SkVector a = {2, 3};
    const SkVector b = {-1, 4};
    EXPECT_EQ(SkPoint::DotProduct(a, b), 10);
    EXPECT_EQ(SkPoint::CrossProduct(a, b), 11);
    EXPECT_EQ(a.cross(b), 11);
    EXPECT_EQ(a + b, (SkPoint{1, 7}));
    EXPECT_EQ(a - b, (SkVector{3, -1}));
    EXPECT_EQ(-a, (SkPoint{-2, -3}));
    EXPECT_EQ(a * 2, (SkPoint{4, 6}));
    EXPECT_TRUE((SkPoint{0, -0.0f}).isZero());
    EXPECT_FALSE((SkPoint{1, SK_ScalarNaN}).isFinite());
    EXPECT_TRUE((SkPoint{1e30f, 1e30f}).isFinite()) << "large coordinates must not overflow the test";
    SkIPoint ip = {SK_MaxS32, 0};
    ip += {1, 1};
    EXPECT_EQ(ip, (SkIPoint{INT32_MIN, 1})) << "integer points wrap like two's complement";
}

TEST(SkPoint3Test, LengthNormalizeCross) {
    EXPECT_FLOAT_EQ(SkPoint3::Length(2, 3, 6), 7);
    EXPECT_FLOAT_EQ(SkPoint3::Length(2e30f, 3e30f, 6e30f), 7e30f);
    SkPoint3 p = {2, 3, 6};
    EXPECT_TRUE(p.normalize());
    EXPECT_FLOAT_EQ(p.fZ, 6.0f / 7);
    SkPoint3 zero = {0, 0, 0};
    EXPECT_FALSE(zero.normalize());
    SkPoint3 inf = {SK_ScalarInfinity, 0, 0};
    EXPECT_FALSE(inf.normalize());
    EXPECT_EQ(inf, (SkPoint3{0, 0, 0}));
    EXPECT_EQ(SkPoint3::CrossProduct({1, 0, 0}, {0, 1, 0}), (SkPoint3{0, 0, 1}));
    EXPECT_EQ(SkPoint3::DotProduct({1, 2, 3}, {4, 5, 6}), 32);
}

} // namespace
} // namespace orrery::test

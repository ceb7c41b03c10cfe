// SkRect and SkIRect set operations and rounding, with hand-worked expectations.

#include "include/core/SkRect.h"
#include "include/core/SkString.h"

#include <gtest/gtest.h>

#include <limits>

namespace orrery::test {
namespace {

TEST(SkRectTest, IntersectAndIntersects) {
    const struct {
        const char* name;
        SkRect a, b;
        bool overlaps;
        SkRect result;
    } cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {"touching edges do not overlap", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {}},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, false, {}},
        {"empty argument", {0, 0, 10, 10}, {5, 5, 5, 8}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersects(c.b), c.overlaps);
        EXPECT_EQ(SkRect::Intersects(c.b, c.a), c.overlaps);
        SkRect r = c.a;
        EXPECT_EQ(r.intersect(c.b), c.overlaps);
        EXPECT_EQ(r, c.overlaps ? c.result : c.a) << "a failed intersect leaves the rect unchanged";
        SkRect two = {1, 1, 2, 2};
        EXPECT_EQ(two.intersect(c.a, c.b), c.overlaps);
        if (c.overlaps) {
            EXPECT_EQ(two, c.result);
        }
    }
}

TEST(SkRectTest, IntersectWithANaNArgumentFails) {
    SkRect r = {0, 0, 10, 10};
    EXPECT_FALSE(r.intersect({SK_ScalarNaN, 0, 5, 5}));
    EXPECT_EQ(r, SkRect::MakeLTRB(0, 0, 10, 10));
}

TEST(SkRectTest, Join) {
    const struct {
        const char* name;
        SkRect a, b, result;
    } cases[] = {
        {"grows", {0, 0, 10, 10}, {5, -5, 20, 8}, {0, -5, 20, 10}},
        {"empty argument ignored", {0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 10, 10}},
        {"empty this replaced", {3, 3, 3, 3}, {5, 5, 6, 6}, {5, 5, 6, 6}},
        {"inverted this replaced", {10, 10, 0, 0}, {5, 5, 6, 6}, {5, 5, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkRect r = c.a;
        r.join(c.b);
        EXPECT_EQ(r, c.result);
    }
    SkRect empty = SkRect::MakeEmpty();
    empty.joinPossiblyEmptyRect({2, 3, 4, 5});
    EXPECT_EQ(empty, SkRect::MakeLTRB(0, 0, 4, 5)) << "joinPossiblyEmptyRect does not test for empty";
}

TEST(SkRectTest, ContainsIsHalfOpen) {
    const SkRect r = {0, 0, 10, 10};
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_FALSE(r.contains(10, 5));
    EXPECT_FALSE(r.contains(5, 10));
    EXPECT_TRUE(r.contains(SkRect{0, 0, 10, 10}));
    EXPECT_FALSE(r.contains(SkRect{2, 2, 2, 5})) << "an empty rect is never contained";
    EXPECT_TRUE(r.contains(SkIRect{1, 1, 10, 10}));
    EXPECT_TRUE(SkIRect::MakeWH(10, 10).contains(SkRect{0.5f, 0.5f, 9.5f, 10}));
}

TEST(SkRectTest, Rounding) {
    const struct {
        SkRect rect;
        SkIRect round, roundOut, roundIn;
    } cases[] = {
        {{0.4f, 0.5f, 9.5f, 9.6f}, {0, 1, 10, 10}, {0, 0, 10, 10}, {1, 1, 9, 9}},
        {{-0.5f, -1.5f, -0.4f, 2.5f}, {0, -1, 0, 3}, {-1, -2, 0, 3}, {0, -1, -1, 2}},
        // Round half up, computed so that 0.49999997 stays below a half.
        {{0.49999997f, 2, 3, 4}, {0, 2, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}},
        // Out-of-range values saturate instead of overflowing.
        {{-1e20f, 0, 1e20f, 1},
         {SK_MinS32 + 127, 0, SK_MaxS32 - 127, 1},
         {SK_MinS32 + 127, 0, SK_MaxS32 - 127, 1},
         {SK_MinS32 + 127, 0, SK_MaxS32 - 127, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.fLeft << " " << c.rect.fTop);
        EXPECT_EQ(c.rect.round(), c.round);
        EXPECT_EQ(c.rect.roundOut(), c.roundOut);
        EXPECT_EQ(c.rect.roundIn(), c.roundIn);
    }
}

TEST(SkRectTest, BoundsOfPoints) {
    const SkPoint pts[] = {{3, -1}, {-2, 4}, {5, 5}, {0, 0}, {1, -7}};
    SkRect r;
    EXPECT_TRUE(r.setBoundsCheck(pts, 5));
    EXPECT_EQ(r, SkRect::MakeLTRB(-2, -7, 5, 5));
    EXPECT_TRUE(r.setBoundsCheck(pts, 0));
    EXPECT_TRUE(r.isEmpty());

    const SkPoint bad[] = {{0, 0}, {SK_ScalarInfinity, 1}, {2, 2}};
    EXPECT_FALSE(r.setBoundsCheck(bad, 3));
    EXPECT_EQ(r, SkRect::MakeEmpty());
    r.setBoundsNoCheck(bad, 3);
    EXPECT_FALSE(r.isFinite());
    const SkPoint nan[] = {{SK_ScalarNaN, 0}};
    EXPECT_FALSE(r.setBoundsCheck(nan, 1));
}

TEST(SkRectTest, SortAndShape) {
    SkRect r = {10, 20, 0, 5};
    EXPECT_FALSE(r.isSorted());
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(r.makeSorted(), SkRect::MakeLTRB(0, 5, 10, 20));
    r.sort();
    EXPECT_EQ(r, SkRect::MakeLTRB(0, 5, 10, 20));
    EXPECT_EQ(r.width(), 10);
    EXPECT_EQ(r.center(), (SkPoint{5, 12.5f}));
    // The centre is computed without overflowing.
    EXPECT_EQ(SkRect::MakeLTRB(-SK_ScalarMax, 0, SK_ScalarMax, 0).centerX(), 0);
    SkPoint quad[4];
    r.toQuad(quad);
    EXPECT_EQ(quad[1], (SkPoint{10, 5}));
    EXPECT_EQ(quad[3], (SkPoint{0, 20}));
    EXPECT_FALSE(SkRect::MakeLTRB(0, 0, SK_ScalarInfinity, 1).isFinite());
    EXPECT_EQ(SkRect::MakeXYWH(1, 2, 3, 4), SkRect::MakeLTRB(1, 2, 4, 6));
    EXPECT_EQ(SkRect::MakeLTRB(1, 2, 3, 4).makeOutset(1, 2), SkRect::MakeLTRB(0, 0, 4, 6));
    SkRect moved = {1, 2, 4, 6};
    moved.offsetTo(10, 10);
    EXPECT_EQ(moved, SkRect::MakeLTRB(10, 10, 13, 14));
}

TEST(SkRectTest, DumpWritesSource) {
    EXPECT_STREQ(SkRect::MakeLTRB(1, 2.5f, -3, 0.1f).dumpToString(false).c_str(),
                 "SkRect::MakeLTRB(1, 2.5f, -3, 0.100000001f);");
    EXPECT_STREQ(SkRect::MakeLTRB(1, 0, 0, 0).dumpToString(true).c_str(),
                 "SkRect::MakeLTRB(SkBits2Float(0x3f800000), /* 1.000000 */\n"
                 "                 SkBits2Float(0x00000000), /* 0.000000 */\n"
                 "                 SkBits2Float(0x00000000), /* 0.000000 */\n"
                 "                 SkBits2Float(0x00000000)  /* 0.000000 */);");
}

TEST(SkIRectTest, EmptinessIncludesOverflowingSizes) {
    EXPECT_TRUE(SkIRect::MakeLTRB(0, 0, 0, 5).isEmpty());
    EXPECT_FALSE(SkIRect::MakeLTRB(-5, -5, 5, 5).isEmpty());
    const SkIRect huge = SkIRect::MakeLTRB(SK_MinS32, 0, SK_MaxS32, 1);
    EXPECT_TRUE(huge.isEmpty()) << "its width does not fit in 32 bits";
    EXPECT_FALSE(huge.isEmpty64());
    EXPECT_EQ(huge.width64(), int64_t{SK_MaxS32} - SK_MinS32);
}

TEST(SkIRectTest, SaturatingArithmetic) {
    EXPECT_EQ(SkIRect::MakeXYWH(SK_MaxS32 - 5, 0, 100, 1).fRight, SK_MaxS32);
    SkIRect r = {0, 0, 10, 10};
    r.offset(SK_MaxS32, 0);
    EXPECT_EQ(r, SkIRect::MakeLTRB(SK_MaxS32, 0, SK_MaxS32, 10));
    EXPECT_EQ(SkIRect::MakeLTRB(0, 0, 10, 10).makeOutset(2, 3), SkIRect::MakeLTRB(-2, -3, 12, 13));
}

TEST(SkIRectTest, IntersectJoinContains) {
    SkIRect r = {0, 0, 10, 10};
    EXPECT_TRUE(r.intersect({5, -5, 20, 5}));
    EXPECT_EQ(r, SkIRect::MakeLTRB(5, 0, 10, 5));
    EXPECT_FALSE(r.intersect({10, 0, 12, 5}));
    EXPECT_EQ(r, SkIRect::MakeLTRB(5, 0, 10, 5));
    EXPECT_FALSE(SkIRect::Intersects({0, 0, 1, 1}, {1, 1, 2, 2}));

    r.join({-3, 2, 0, 20});
    EXPECT_EQ(r, SkIRect::MakeLTRB(-3, 0, 10, 20));
    r.join({4, 4, 4, 9});
    EXPECT_EQ(r, SkIRect::MakeLTRB(-3, 0, 10, 20));
    SkIRect empty;
    empty.join({1, 2, 3, 4});
    EXPECT_EQ(empty, SkIRect::MakeLTRB(1, 2, 3, 4));

    EXPECT_TRUE(r.contains(-3, 0));
    EXPECT_FALSE(r.contains(10, 0));
    EXPECT_TRUE(r.contains(SkIRect{0, 0, 10, 20}));
    EXPECT_FALSE(r.contains(SkIRect{0, 0, 0, 20}));
}

} // namespace
} // namespace orrery::test

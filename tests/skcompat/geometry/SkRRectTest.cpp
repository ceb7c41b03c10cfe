// SkRRect: radius normalisation against skia (CanvasKit's addRRect, read back from its path;
// radii within 1e-4 absolute + 1e-6 relative since they are recovered by subtracting path
// coordinates), and classification, containment, inset and transform against hand-worked values.

#include "include/core/SkRRect.h"
#include "include/core/SkMatrix.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orrery::test {
namespace {

using nlohmann::json;

struct RadiiCase {
    const char* name;
    SkRect rect;
    float radii[8];
};

const RadiiCase kRadiiCases[] = {
    {"fits", {0, 0, 100, 50}, {10, 5, 10, 5, 10, 5, 10, 5}},
    {"different corners fit", {0, 0, 100, 50}, {10, 5, 2, 3, 0, 0, 15, 20}},
    {"top too wide", {0, 0, 100, 50}, {60, 30, 60, 30, 10, 10, 0, 0}},
    {"all too big", {10, 20, 30, 60}, {15, 15, 15, 15, 15, 15, 15, 15}},
    {"one huge radius next to a tiny one", {0, 0, 10, 10}, {1e9f, 5, 1e-3f, 5, 1, 1, 1, 1}},
    {"negative radius squares the corner", {0, 0, 40, 40}, {-5, 10, 10, 10, 10, 10, 10, 10}},
    {"zero y radius squares the corner", {0, 0, 40, 40}, {5, 0, 10, 10, 10, 10, 10, 10}},
    {"every corner square", {0, 0, 40, 40}, {0, 3, 4, 0, -1, 5, 0, 0}},
    {"exactly an oval", {0, 0, 100, 50}, {50, 25, 50, 25, 50, 25, 50, 25}},
    {"uneven sides scaled", {0, 0, 7, 3}, {5, 2, 4, 2, 3, 2, 6, 2}},
    {"unsorted rect", {100, 50, 0, 0}, {10, 5, 10, 5, 10, 5, 10, 5}},
    {"nine patch", {0, 0, 100, 60}, {10, 20, 30, 20, 30, 5, 10, 5}},
};

TEST(SkRRectTest, SetRectRadiiNormalisesLikeSkia) {
    json queries = json::array();
    for (const RadiiCase& c : kRadiiCases) {
        queries.push_back({{"op", "rrect.normalize"},
                           {"rect", {c.rect.fLeft, c.rect.fTop, c.rect.fRight, c.rect.fBottom}},
                           {"radii", std::vector<float>(c.radii, c.radii + 8)}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(kRadiiCases));
    for (size_t i = 0; i < std::size(kRadiiCases); ++i) {
        const RadiiCase& c = kRadiiCases[i];
        SCOPED_TRACE(c.name);
        const SkVector radii[4] = {{c.radii[0], c.radii[1]},
                                   {c.radii[2], c.radii[3]},
                                   {c.radii[4], c.radii[5]},
                                   {c.radii[6], c.radii[7]}};
        SkRRect rr;
        rr.setRectRadii(c.rect, radii);
        EXPECT_TRUE(rr.isValid());
        const json& expected = results[i];
        ASSERT_FALSE(expected.contains("empty"));
        EXPECT_EQ(rr.rect(), SkRect::MakeLTRB(expected["rect"][0], expected["rect"][1], expected["rect"][2],
                                              expected["rect"][3]));
        EXPECT_EQ(rr.isRect(), expected["conics"] == 0)
            << "skia adds a plain rect exactly when all corners are square";
        EXPECT_EQ(rr.isOval(), expected["conics"] == 4 && expected["lines"] == 0)
            << "and an oval without lines";
        for (int corner = 0; corner < 4; ++corner) {
            const SkVector r = rr.radii(static_cast<SkRRect::Corner>(corner));
            const double ex = expected["radii"][corner * 2];
            const double ey = expected["radii"][corner * 2 + 1];
            EXPECT_NEAR(r.fX, ex, 1e-4 + 1e-6 * ex) << "corner " << corner;
            EXPECT_NEAR(r.fY, ey, 1e-4 + 1e-6 * ey) << "corner " << corner;
        }
        // Adjacent radii never overlap along a side, in float.
        const SkRect& b = rr.rect();
        EXPECT_LE(rr.radii(SkRRect::kUpperLeft_Corner).fX + rr.radii(SkRRect::kUpperRight_Corner).fX,
                  b.width());
        EXPECT_LE(rr.radii(SkRRect::kLowerLeft_Corner).fX + rr.radii(SkRRect::kLowerRight_Corner).fX,
                  b.width());
        EXPECT_LE(rr.radii(SkRRect::kUpperLeft_Corner).fY + rr.radii(SkRRect::kLowerLeft_Corner).fY,
                  b.height());
        EXPECT_LE(rr.radii(SkRRect::kUpperRight_Corner).fY + rr.radii(SkRRect::kLowerRight_Corner).fY,
                  b.height());
    }
}

TEST(SkRRectTest, Classification) {
    const SkRect r = {0, 0, 100, 50};
    const SkVector ninePatch[4] = {{10, 20}, {30, 20}, {30, 5}, {10, 5}};
    const SkVector complex[4] = {{10, 20}, {30, 20}, {30, 5}, {11, 5}};
    const struct {
        const char* name;
        SkRRect rrect;
        SkRRect::Type type;
    } cases[] = {
        {"default", SkRRect(), SkRRect::kEmpty_Type},
        {"empty rect", SkRRect::MakeRect({5, 5, 5, 10}), SkRRect::kEmpty_Type},
        {"rect", SkRRect::MakeRect(r), SkRRect::kRect_Type},
        {"non-finite rect", SkRRect::MakeRect({0, 0, SK_ScalarNaN, 5}), SkRRect::kEmpty_Type},
        {"oval", SkRRect::MakeOval(r), SkRRect::kOval_Type},
        {"oval whose half height underflows", SkRRect::MakeOval({0, 0, 10, 1e-45f}), SkRRect::kRect_Type},
        {"simple", SkRRect::MakeRectXY(r, 10, 5), SkRRect::kSimple_Type},
        {"xy too big becomes an oval", SkRRect::MakeRectXY(r, 80, 40), SkRRect::kOval_Type},
        {"xy too big stays simple when the aspect differs", SkRRect::MakeRectXY(r, 80, 80),
         SkRRect::kSimple_Type},
        {"xy with a zero radius", SkRRect::MakeRectXY(r, 10, 0), SkRRect::kRect_Type},
        {"xy with NaN radius", SkRRect::MakeRectXY(r, SK_ScalarNaN, 4), SkRRect::kRect_Type},
        {"nine patch",
         [&] {
             SkRRect rr;
             rr.setRectRadii(r, ninePatch);
             return rr;
         }(),
         SkRRect::kNinePatch_Type},
        {"complex",
         [&] {
             SkRRect rr;
             rr.setRectRadii(r, complex);
             return rr;
         }(),
         SkRRect::kComplex_Type},
        {"setNinePatch uneven",
         [&] {
             SkRRect rr;
             rr.setNinePatch(r, 10, 20, 30, 5);
             return rr;
         }(),
         SkRRect::kNinePatch_Type},
        {"setNinePatch even is simple",
         [&] {
             SkRRect rr;
             rr.setNinePatch(r, 10, 5, 10, 5);
             return rr;
         }(),
         SkRRect::kSimple_Type},
        {"setNinePatch with zero sides is a rect",
         [&] {
             SkRRect rr;
             rr.setNinePatch(r, 0, 5, 0, 5);
             return rr;
         }(),
         SkRRect::kRect_Type},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rrect.getType(), c.type);
        EXPECT_TRUE(c.rrect.isValid());
    }
}

TEST(SkRRectTest, RectXYScalesBothRadiiByTheSameFactor) {
    const SkRRect rr = SkRRect::MakeRectXY({0, 0, 100, 20}, 20, 20);
    // The height allows only radius 10, so both radii shrink by half.
    EXPECT_EQ(rr.getSimpleRadii(), (SkVector{10, 10}));
    EXPECT_EQ(rr.getType(), SkRRect::kSimple_Type);
}

TEST(SkRRectTest, ContainsRect) {
    const SkRRect rr = SkRRect::MakeRectXY({0, 0, 100, 100}, 20, 20);
    const struct {
        SkRect rect;
        bool contained;
    } cases[] = {
        {{10, 10, 90, 90}, true},  {{0, 30, 100, 70}, true},
        {{1, 1, 50, 50}, false},   // the top-left corner is cut off by the curve
        {{6, 6, 50, 50}, true},    // (6, 6) lies inside the corner's circle
        {{-1, 30, 50, 50}, false}, // outside the bounds
        {{50, 50, 50, 60}, false}, // empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.fLeft << "," << c.rect.fTop);
        EXPECT_EQ(rr.contains(c.rect), c.contained);
    }
    EXPECT_TRUE(SkRRect::MakeRect({0, 0, 10, 10}).contains({0, 0, 10, 10}));
}

TEST(SkRRectTest, InsetAndOutset) {
    const SkRRect rr = SkRRect::MakeRectXY({0, 0, 100, 50}, 10, 10);
    SkRRect inner;
    rr.inset(4, 2, &inner);
    EXPECT_EQ(inner.rect(), SkRect::MakeLTRB(4, 2, 96, 48));
    EXPECT_EQ(inner.getSimpleRadii(), (SkVector{6, 8}));

    SkRRect square = SkRRect::MakeRect({0, 0, 10, 10});
    square.outset(2, 2);
    EXPECT_TRUE(square.isRect()) << "square corners stay square";
    EXPECT_EQ(square.rect(), SkRect::MakeLTRB(-2, -2, 12, 12));

    SkRRect collapsed;
    rr.inset(60, 0, &collapsed);
    EXPECT_TRUE(collapsed.isEmpty());
    EXPECT_EQ(collapsed.rect(), SkRect::MakeLTRB(50, 0, 50, 50)) << "collapses onto the centre";

    SkRRect gone;
    rr.inset(11, 11, &gone);
    EXPECT_TRUE(gone.isRect()) << "radii shrunk below zero square the corners";
}

TEST(SkRRectTest, TransformKeepsAxisAlignedShapes) {
    const SkVector radii[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    SkRRect rr;
    rr.setRectRadii({0, 0, 40, 40}, radii);
    ASSERT_EQ(rr.getType(), SkRRect::kComplex_Type);

    SkRRect out;
    ASSERT_TRUE(rr.transform(SkMatrix::Scale(2, 3).postTranslate(10, 10), &out));
    EXPECT_EQ(out.rect(), SkRect::MakeLTRB(10, 10, 90, 130));
    EXPECT_EQ(out.radii(SkRRect::kLowerLeft_Corner), (SkVector{14, 24}));

    // A horizontal mirror swaps left and right corners.
    ASSERT_TRUE(rr.transform(SkMatrix::Scale(-1, 1), &out));
    EXPECT_EQ(out.rect(), SkRect::MakeLTRB(-40, 0, 0, 40));
    EXPECT_EQ(out.radii(SkRRect::kUpperLeft_Corner), (SkVector{3, 4}));
    EXPECT_EQ(out.radii(SkRRect::kLowerRight_Corner), (SkVector{7, 8}));

    // A quarter turn clockwise: the old lower-left corner becomes the upper-left, with x and y swapped.
    ASSERT_TRUE(rr.transform(SkMatrix::RotateDeg(90), &out));
    EXPECT_EQ(out.rect(), SkRect::MakeLTRB(-40, 0, 0, 40));
    EXPECT_EQ(out.radii(SkRRect::kUpperLeft_Corner), (SkVector{8, 7}));
    EXPECT_EQ(out.radii(SkRRect::kUpperRight_Corner), (SkVector{2, 1}));
    EXPECT_TRUE(out.isValid());

    EXPECT_FALSE(rr.transform(SkMatrix::RotateDeg(30), &out));
    EXPECT_FALSE(rr.transform(SkMatrix::Scale(0, 1), &out));
    EXPECT_FALSE(rr.transform(SkMatrix::Scale(1, 1), nullptr));

    const SkRRect oval = SkRRect::MakeOval({0, 0, 10, 20});
    ASSERT_TRUE(oval.transform(SkMatrix::Scale(3, 0.5f), &out));
    EXPECT_TRUE(out.isOval());
    EXPECT_EQ(out.getSimpleRadii(), (SkVector{15, 5}));
}

TEST(SkRRectTest, OffsetAndEquality) {
    SkRRect a = SkRRect::MakeRectXY({0, 0, 10, 10}, 2, 3);
    const SkRRect b = a.makeOffset(5, -5);
    EXPECT_EQ(b.rect(), SkRect::MakeLTRB(5, -5, 15, 5));
    EXPECT_EQ(b.getType(), a.getType());
    EXPECT_NE(a, b);
    a.offset(5, -5);
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace orrery::test

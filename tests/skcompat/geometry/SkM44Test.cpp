// SkM44 against skia's CanvasKit helpers (computed in double precision, so compared within
// 1e-5 absolute + 1e-5 relative unless stated otherwise) and against hand-computed values.

#include "include/core/SkM44.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orrery::test {
namespace {

using nlohmann::json;

json rowMajor(const SkM44& m) {
    SkScalar v[16];
    m.getRowMajor(v);
    return json(std::vector<float>(v, v + 16));
}

SkM44 fromRowMajor(const json& j) {
    SkScalar v[16];
    for (int i = 0; i < 16; ++i) {
        v[i] = j[i];
    }
    return SkM44::RowMajor(v);
}

void expectM44Near(const SkM44& actual, const json& expected, double abs = 1e-5, double rel = 1e-5) {
    ASSERT_TRUE(expected.is_array()) << expected.dump();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double e = expected[r * 4 + c];
            EXPECT_NEAR(actual.rc(r, c), e, abs + rel * std::fabs(e)) << "row " << r << " col " << c;
        }
    }
}

const SkM44 kSample = SkM44(2, 0.5f, -1, 10, 0.25f, 3, 0.75f, -4, -0.5f, 1, 1.5f, 2, 0.01f, -0.02f, 0.03f, 1);

TEST(SkM44Test, MatchesSkia) {
    struct Case {
        std::string name;
        json query;
        SkM44 actual;
    };
    const SkM44 rotateX = SkM44::Rotate({1, 0, 0}, 0.7f);
    const SkM44 other = SkM44::Translate(1, 2, 3) * SkM44::Scale(2, 0.5f, -1);
    SkM44 inverse;
    ASSERT_TRUE(kSample.invert(&inverse));
    const Case cases[] = {
        {"look at from +z",
         {{"op", "m44.lookat"}, {"eye", {0, 0, 5}}, {"center", {0, 0, 0}}, {"up", {0, 1, 0}}},
         SkM44::LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0})},
        {"look at oblique",
         {{"op", "m44.lookat"}, {"eye", {3, -2, 7}}, {"center", {1, 4, -2}}, {"up", {0.2, 1, 0.1}}},
         SkM44::LookAt({3, -2, 7}, {1, 4, -2}, {0.2f, 1, 0.1f})},
        {"perspective",
         {{"op", "m44.perspective"}, {"near", 1}, {"far", 100}, {"angle", 1.2}},
         SkM44::Perspective(1, 100, 1.2f)},
        {"perspective narrow",
         {{"op", "m44.perspective"}, {"near", 0.5}, {"far", 3}, {"angle", 0.3}},
         SkM44::Perspective(0.5f, 3, 0.3f)},
        {"rotate about x", {{"op", "m44.rotated"}, {"axis", {1, 0, 0}}, {"radians", 0.7}}, rotateX},
        {"rotate about an unnormalised axis",
         {{"op", "m44.rotated"}, {"axis", {1, 2, 2}}, {"radians", -2.1}},
         SkM44::Rotate({1, 2, 2}, -2.1f)},
        {"invert", {{"op", "m44.invert"}, {"matrix", rowMajor(kSample)}}, inverse},
        {"multiply",
         {{"op", "m44.multiply"}, {"matrices", {rowMajor(kSample), rowMajor(other)}}},
         kSample * other},
        {"transpose", {{"op", "m44.transpose"}, {"matrix", rowMajor(kSample)}}, kSample.transpose()},
    };
    json queries = json::array();
    for (const Case& c : cases) {
        queries.push_back(c.query);
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        expectM44Near(cases[i].actual, results[i]);
    }
}

// The canvas keeps an SkM44 and pre-concatenates every call into it with skia's own float
// code, so a product built the same way matches within 4 ulps (EXPECT_FLOAT_EQ).
TEST(SkM44Test, PreConcatenationMatchesSkiaExactly) {
    const SkM44 other = SkM44::Rotate({1, 2, 3}, 0.4f) * SkM44::Translate(3, -1, 2);
    json calls = json::array();
    calls.push_back({"concat", rowMajor(kSample)});
    calls.push_back({"rotate", 25, 3, 4});
    calls.push_back({"concat", rowMajor(other)});
    calls.push_back({"concat", {1.5, 0.25, -3, 0.5, 2, 7, 0.001, -0.002, 1}});
    const json results = skref(json::array({{{"op", "matrix.canvas"}, {"calls", calls}}}));
    ASSERT_EQ(results.size(), 1u);

    SkM44 m;
    m.preConcat(kSample);
    m.preConcat(SkMatrix::RotateDeg(25, {3, 4}));
    m.preConcat(other);
    m.preConcat(SkMatrix::MakeAll(1.5f, 0.25f, -3, 0.5f, 2, 7, 0.001f, -0.002f, 1));
    const json& expected = results[0]["m44"];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(m.rc(r, c), expected[r * 4 + c].get<float>()) << "row " << r << " col " << c;
        }
    }
}

TEST(SkM44Test, InvertRejectsSingularMatrices) {
    const SkM44 cases[] = {
        SkM44::Scale(1, 0, 1),
        SkM44(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1),
        SkM44(SkM44::kNaN_Constructor),
        SkM44::Scale(1e-20f, 1e-20f, 1),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        SkM44 inverse = SkM44::Translate(5, 6, 7);
        EXPECT_FALSE(cases[i].invert(&inverse));
        EXPECT_EQ(inverse, SkM44::Translate(5, 6, 7));
    }
}

TEST(SkM44Test, StorageIsColumnMajor) {
    const SkM44 m = SkM44::Translate(1, 2, 3);
    SkScalar cols[16];
    m.getColMajor(cols);
    EXPECT_EQ(cols[12], 1);
    EXPECT_EQ(cols[13], 2);
    EXPECT_EQ(cols[14], 3);
    EXPECT_EQ(m.rc(0, 3), 1);
    EXPECT_EQ(m.col(3), (SkV4{1, 2, 3, 1}));
    EXPECT_EQ(m.row(0), (SkV4{1, 0, 0, 1}));
    EXPECT_EQ(SkM44::ColMajor(cols), m);
    SkM44 n;
    n.setRC(2, 1, 9);
    EXPECT_EQ(n.col(1), (SkV4{0, 1, 9, 0}));
}

TEST(SkM44Test, MapAndTranslations) {
    const SkV4 p = kSample.map(1, 2, 3, 1);
    // Row i dotted with (1, 2, 3, 1), by hand.
    EXPECT_FLOAT_EQ(p.x, 2 + 1 - 3 + 10);
    EXPECT_FLOAT_EQ(p.y, 0.25f + 6 + 2.25f - 4);
    EXPECT_FLOAT_EQ(p.z, -0.5f + 2 + 4.5f + 2);
    EXPECT_FLOAT_EQ(p.w, 0.01f - 0.04f + 0.09f + 1);

    SkM44 pre = kSample;
    pre.preTranslate(1, -2, 3);
    expectM44Near(pre, rowMajor(kSample * SkM44::Translate(1, -2, 3)), 1e-6, 1e-6);
    SkM44 post = kSample;
    post.postTranslate(1, -2, 3);
    expectM44Near(post, rowMajor(SkM44::Translate(1, -2, 3) * kSample), 1e-6, 1e-6);
    SkM44 scaled = kSample;
    scaled.preScale(2, 3, 4);
    expectM44Near(scaled, rowMajor(kSample * SkM44::Scale(2, 3, 4)), 1e-6, 1e-6);
}

TEST(SkM44Test, ThreeByThreeRoundTrip) {
    const SkMatrix m = SkMatrix::MakeAll(1, 2, 3, 4, 5, 6, 0.5f, 0.25f, 2);
    const SkM44 m44(m);
    EXPECT_EQ(m44.rc(2, 2), 1) << "z passes through";
    EXPECT_EQ(m44.rc(2, 0), 0);
    EXPECT_EQ(m44.rc(3, 1), 0.25f);
    EXPECT_EQ(m44.asM33(), m);

    // Pre-concatenating a 3x3 matches pre-concatenating its 4x4 embedding.
    SkM44 a = kSample;
    a.preConcat(m);
    expectM44Near(a, rowMajor(kSample * m44), 1e-6, 1e-6);
}

TEST(SkM44Test, RotateWithADegenerateAxisIsIdentity) {
    EXPECT_EQ(SkM44::Rotate({0, 0, 0}, 1), SkM44());
    EXPECT_EQ(SkM44::Rotate({SK_ScalarInfinity, 0, 0}, 1), SkM44());
    SkM44 m;
    m.setRotateUnitSinCos({0, 0, 1}, 1, 0);
    EXPECT_EQ(m * SkV3({1, 0, 0}), SkV3({0, 1, 0}));
}

TEST(SkM44Test, LookAtWithUpAlongTheViewIsIdentity) {
    // The side vector is zero, so the basis cannot be inverted.
    EXPECT_EQ(SkM44::LookAt({0, 0, 0}, {0, 0, -1}, {0, 0, 1}), SkM44());
}

TEST(SkM44Test, VectorMaths) {
    const SkV3 a = {1, 2, 3};
    const SkV3 b = {-2, 0.5f, 4};
    EXPECT_FLOAT_EQ(a.dot(b), -2 + 1 + 12);
    const SkV3 cross = {2 * 4 - 3 * 0.5f, 3 * -2 - 1 * 4, 1 * 0.5f - 2 * -2};
    EXPECT_EQ(a.cross(b), cross);
    EXPECT_FLOAT_EQ((SkV3{3, 4, 12}).length(), 13);
    EXPECT_FLOAT_EQ((SkV3{3, 4, 12}).normalize().z, 12.0f / 13);
    EXPECT_FLOAT_EQ(SkV2::Cross({1, 0}, {0, 1}), 1);
    EXPECT_FLOAT_EQ((SkV2{3, 4}).length(), 5);
    EXPECT_FLOAT_EQ((SkV4{1, 1, 1, 1}).length(), 2);
    EXPECT_EQ((SkV4{1, 2, 3, 4}) * 2, (SkV4{2, 4, 6, 8}));
}

} // namespace
} // namespace orrery::test

// SkMatrix against skia itself (CanvasKit through tools/skref) where CanvasKit exposes the
// operation, and against hand-computed or double-precision values where it does not.
// Tolerances are stated per test.

#include "include/core/SkMatrix.h"
#include "include/core/SkPoint3.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

SkMatrix fromJson(const json& m) {
    return SkMatrix::MakeAll(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

json toJson(const SkMatrix& m) {
    json out = json::array();
    for (int i = 0; i < 9; ++i) {
        out.push_back(m[i]);
    }
    return out;
}

// |a - b| <= abs + rel * |b|
void expectNear(float actual, double expected, double abs, double rel, const std::string& what) {
    EXPECT_NEAR(actual, expected, abs + rel * std::fabs(expected)) << what;
}

void expectMatrixNear(const SkMatrix& actual, const json& expected, double abs, double rel) {
    ASSERT_TRUE(expected.is_array()) << expected.dump();
    for (int i = 0; i < 9; ++i) {
        expectNear(actual[i], expected[i].get<double>(), abs, rel, "element " + std::to_string(i));
    }
}

// Canvas calls pre-multiply, exactly like SkMatrix's pre* methods.
void applyCall(SkMatrix* m, const json& call) {
    const std::string name = call[0];
    if (name == "translate") {
        m->preTranslate(call[1], call[2]);
    } else if (name == "scale") {
        m->preScale(call[1], call[2]);
    } else if (name == "rotate") {
        m->preRotate(call[1], call.size() > 2 ? call[2].get<float>() : 0.f,
                     call.size() > 3 ? call[3].get<float>() : 0.f);
    } else if (name == "skew") {
        m->preSkew(call[1], call[2]);
    } else if (name == "concat") {
        m->preConcat(fromJson(call[1]));
    }
}

const char* const kCallSequences[] = {
    R"([["translate", 10, -20]])",
    R"([["scale", 2, -3], ["translate", 1.5, 2.5]])",
    R"([["rotate", 90]])",
    R"([["rotate", 180]])",
    R"([["rotate", 270, 5, 5]])",
    R"([["rotate", 30, 10, 20], ["skew", 0.5, 0]])",
    R"([["rotate", -45], ["scale", 0.5, 4], ["translate", 100, 7]])",
    R"([["skew", 0.25, -0.75], ["rotate", 12.5, -3, 8]])",
    R"([["concat", [1, 0.5, 3, -0.25, 2, 4, 0.001, 0.002, 1]], ["rotate", 20]])",
    R"([["translate", 3, 4], ["concat", [2, 0, 0, 0, 2, 0, 0.01, 0, 1]], ["scale", 0.5, 0.5]])",
};

// Tolerance 1e-5 absolute + 1e-5 relative: the canvas concatenates in 4x4 float maths while
// SkMatrix uses its own 3x3 sums, so the last bits may differ.
TEST(SkMatrixTest, PreOperationsMatchCanvasConcatenation) {
    json queries = json::array();
    for (const char* calls : kCallSequences) {
        queries.push_back({{"op", "matrix.canvas"}, {"calls", json::parse(calls)}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(kCallSequences));
    for (size_t i = 0; i < std::size(kCallSequences); ++i) {
        SCOPED_TRACE(kCallSequences[i]);
        SkMatrix m;
        for (const json& call : json::parse(kCallSequences[i])) {
            applyCall(&m, call);
        }
        expectMatrixNear(m, results[i]["m33"], 1e-5, 1e-5);
    }
}

// A single canvas call on an identity canvas stores skia's own SkMatrix unchanged, so these
// compare within 4 ulps (EXPECT_FLOAT_EQ): sines, cosines and pivot terms included.
TEST(SkMatrixTest, SingleTransformsMatchSkiaExactly) {
    const struct {
        const char* call;
        SkMatrix matrix;
    } cases[] = {
        {R"(["rotate", 30])", SkMatrix::RotateDeg(30)},
        {R"(["rotate", -123.4, 17, -9])", SkMatrix::RotateDeg(-123.4f, {17, -9})},
        {R"(["rotate", 90, 3, 4])", SkMatrix::RotateDeg(90, {3, 4})},
        {R"(["rotate", 1e-3])", SkMatrix::RotateDeg(1e-3f)},
        {R"(["skew", 0.3, -1.7])", SkMatrix::Skew(0.3f, -1.7f)},
        {R"(["scale", -2.5, 0.125])", SkMatrix::Scale(-2.5f, 0.125f)},
        {R"(["translate", 1e6, -0.001])", SkMatrix::Translate(1e6f, -0.001f)},
    };
    json queries = json::array();
    for (const auto& c : cases) {
        queries.push_back({{"op", "matrix.canvas"}, {"calls", json::array({json::parse(c.call)})}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].call);
        for (int j = 0; j < 9; ++j) {
            EXPECT_FLOAT_EQ(cases[i].matrix[j], results[i]["m33"][j].get<float>()) << "element " << j;
        }
    }
}

struct MapCase {
    const char* name;
    SkMatrix matrix;
};

const MapCase kMapCases[] = {
    {"identity", SkMatrix()},
    {"translate", SkMatrix::Translate(3.25f, -7.5f)},
    {"scale", SkMatrix::Scale(1.5f, -0.3f)},
    {"scale translate", SkMatrix::MakeAll(0.7f, 0, 11, 0, 1.3f, -2, 0, 0, 1)},
    {"rotate", SkMatrix::RotateDeg(33, {4, 5})},
    {"affine", SkMatrix::MakeAll(0.9f, 0.35f, 12.5f, -0.2f, 1.1f, -3.75f, 0, 0, 1)},
    {"perspective", SkMatrix::MakeAll(1.1f, 0.2f, 5, -0.1f, 0.9f, 2, 0.0015f, -0.001f, 1.05f)},
};

// Tolerance 4 ulps (EXPECT_FLOAT_EQ): skia maps with the same float operations in the same order.
TEST(SkMatrixTest, MapPointsMatchesSkia) {
    const std::vector<SkPoint> pts = {{0, 0}, {10, 20}, {-35.5f, 12.25f}, {100, -80}, {0.125f, 300}};
    json points = json::array();
    for (const SkPoint& p : pts) {
        points.push_back({p.fX, p.fY});
    }
    json queries = json::array();
    for (const MapCase& c : kMapCases) {
        queries.push_back({{"op", "matrix.mapPoints"}, {"matrix", toJson(c.matrix)}, {"points", points}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(kMapCases));
    for (size_t i = 0; i < std::size(kMapCases); ++i) {
        SCOPED_TRACE(kMapCases[i].name);
        std::vector<SkPoint> mapped(pts.size());
        kMapCases[i].matrix.mapPoints(mapped.data(), pts.data(), static_cast<int>(pts.size()));
        ASSERT_EQ(results[i].size(), pts.size());
        for (size_t j = 0; j < pts.size(); ++j) {
            EXPECT_FLOAT_EQ(mapped[j].fX, results[i][j][0].get<float>()) << "point " << j;
            EXPECT_FLOAT_EQ(mapped[j].fY, results[i][j][1].get<float>()) << "point " << j;
            const SkPoint single = kMapCases[i].matrix.mapXY(pts[j].fX, pts[j].fY);
            EXPECT_EQ(single, mapped[j]) << "mapXY differs from mapPoints at " << j;
        }
    }
}

struct RectCase {
    const char* name;
    SkMatrix matrix;
    SkRect rect;
};

const RectCase kRectCases[] = {
    {"translate", SkMatrix::Translate(5, -5), {1, 2, 3, 4}},
    {"mirror", SkMatrix::Scale(-2, 3), {1, 2, 30, 40}},
    {"rotate 45", SkMatrix::RotateDeg(45), {0, 0, 10, 20}},
    {"skew", SkMatrix::Skew(0.5f, -0.25f), {-5, -5, 15, 25}},
    {"mild perspective", SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.001f, 0, 1), {0, 0, 100, 100}},
    {"strong perspective",
     SkMatrix::MakeAll(1, 0.1f, 10, 0.2f, 1, 0, 0.004f, 0.002f, 1),
     {-50, -50, 150, 100}},
    {"perspective crossing w = 0", SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.01f, 0, 1), {-200, -50, 50, 50}},
    {"perspective with all of w below 0", SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.01f, 0, -1), {0, 0, 50, 50}},
};

// Tolerance 1e-3 absolute + 1e-5 relative: where the outline crosses w = 0 the clipped
// vertices are found by interpolation, which may round differently from skia's clipper.
TEST(SkMatrixTest, MapRectMatchesSkiaIncludingPerspective) {
    json queries = json::array();
    for (const RectCase& c : kRectCases) {
        queries.push_back({{"op", "matrix.mapRect"},
                           {"matrix", toJson(c.matrix)},
                           {"rect", {c.rect.fLeft, c.rect.fTop, c.rect.fRight, c.rect.fBottom}}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(kRectCases));
    for (size_t i = 0; i < std::size(kRectCases); ++i) {
        SCOPED_TRACE(kRectCases[i].name);
        const SkRect mapped = kRectCases[i].matrix.mapRect(kRectCases[i].rect);
        const json& expected = results[i];
        expectNear(mapped.fLeft, expected[0].get<double>(), 1e-3, 1e-5, "left");
        expectNear(mapped.fTop, expected[1].get<double>(), 1e-3, 1e-5, "top");
        expectNear(mapped.fRight, expected[2].get<double>(), 1e-3, 1e-5, "right");
        expectNear(mapped.fBottom, expected[3].get<double>(), 1e-3, 1e-5, "bottom");
    }
}

const SkMatrix kInvertCases[] = {
    SkMatrix::Translate(4, -9),
    SkMatrix::Scale(0.25f, -8),
    SkMatrix::MakeAll(2, 0, 7, 0, 4, -3, 0, 0, 1),
    SkMatrix::RotateDeg(73, {10, -4}),
    SkMatrix::MakeAll(0.9f, 0.35f, 12.5f, -0.2f, 1.1f, -3.75f, 0, 0, 1),
    SkMatrix::MakeAll(1.1f, 0.2f, 5, -0.1f, 0.9f, 2, 0.0015f, -0.001f, 1.05f),
    SkMatrix::MakeAll(3, 1, 0, 2, 5, 1, 0.5f, 0.25f, 2),
};

// Tolerance 1e-5 absolute + 1e-5 relative: CanvasKit inverts in double precision.
TEST(SkMatrixTest, InvertMatchesSkia) {
    json queries = json::array();
    for (const SkMatrix& m : kInvertCases) {
        queries.push_back({{"op", "matrix.invert"}, {"matrix", toJson(m)}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(kInvertCases));
    for (size_t i = 0; i < std::size(kInvertCases); ++i) {
        SCOPED_TRACE(i);
        SkMatrix inverse;
        ASSERT_TRUE(kInvertCases[i].invert(&inverse));
        expectMatrixNear(inverse, results[i], 1e-5, 1e-5);
        EXPECT_EQ(inverse.getType(), kInvertCases[i].getType()) << "a matrix and its inverse share a type";
    }
}

TEST(SkMatrixTest, InvertRejectsDegenerateMatrices) {
    // Like skia, the test without an output only looks for zero scales, so a denormal scale
    // passes it even though its inverse would overflow.
    const struct {
        const char* name;
        SkMatrix matrix;
        bool invertibleWithoutOutput;
    } cases[] = {
        {"zero scale", SkMatrix::Scale(0, 2), false},
        {"denormal scale", SkMatrix::Scale(1e-40f, 1), true},
        {"collinear columns", SkMatrix::MakeAll(1, 2, 0, 2, 4, 0, 0, 0, 1), false},
        {"determinant below the cube of nearly-zero", SkMatrix::MakeAll(1e-6f, 0, 0, 0.5f, 1e-6f, 0, 0, 0, 1),
         false},
        {"singular perspective", SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 1, 0, 0), false},
        {"infinite entry", SkMatrix::MakeAll(1, 0.5f, SK_ScalarInfinity, 0, 1, 0, 0, 0, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkMatrix inverse = SkMatrix::Translate(1, 2);
        EXPECT_FALSE(c.matrix.invert(&inverse));
        EXPECT_EQ(inverse, SkMatrix::Translate(1, 2)) << "a failed inversion leaves the output alone";
        EXPECT_EQ(c.matrix.invert(nullptr), c.invertibleWithoutOutput);
    }
}

TEST(SkMatrixTest, InvertInPlace) {
    SkMatrix m = SkMatrix::MakeAll(2, 1, 3, 0.5f, 4, -1, 0, 0, 1);
    const SkMatrix original = m;
    ASSERT_TRUE(m.invert(&m));
    const SkMatrix product = SkMatrix::Concat(original, m);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(product[i], SkMatrix::I()[i], 1e-6) << i;
    }
    SkMatrix scale = SkMatrix::MakeAll(2, 0, 6, 0, 4, -8, 0, 0, 1);
    ASSERT_TRUE(scale.invert(&scale));
    EXPECT_EQ(scale, SkMatrix::MakeAll(0.5f, 0, -3, 0, 0.25f, 2, 0, 0, 1));
}

// Tolerance 1e-5 absolute + 1e-6 relative: CanvasKit multiplies in double precision.
TEST(SkMatrixTest, ConcatMatchesSkia) {
    const std::pair<SkMatrix, SkMatrix> cases[] = {
        {SkMatrix::Translate(3, 4), SkMatrix::Scale(2, 5)},
        {SkMatrix::Scale(2, 5), SkMatrix::Translate(3, 4)},
        {SkMatrix::RotateDeg(30), SkMatrix::MakeAll(0.9f, 0.35f, 12.5f, -0.2f, 1.1f, -3.75f, 0, 0, 1)},
        {SkMatrix::MakeAll(1.1f, 0.2f, 5, -0.1f, 0.9f, 2, 0.0015f, -0.001f, 1.05f),
         SkMatrix::RotateDeg(-60, {3, 3})},
        {SkMatrix::Skew(0.5f, 0), SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.01f, 0.02f, 1)},
    };
    json queries = json::array();
    for (const auto& [a, b] : cases) {
        queries.push_back({{"op", "matrix.multiply"}, {"matrices", {toJson(a), toJson(b)}}});
    }
    const json results = skref(queries);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& [a, b] = cases[i];
        expectMatrixNear(SkMatrix::Concat(a, b), results[i], 1e-5, 1e-6);
        SkMatrix pre = a;
        pre.preConcat(b);
        EXPECT_EQ(pre, SkMatrix::Concat(a, b));
        SkMatrix post = b;
        post.postConcat(a);
        EXPECT_EQ(post, SkMatrix::Concat(a, b));
    }
}

TEST(SkMatrixTest, TypeMaskAndRectStaysRect) {
    const struct {
        const char* name;
        SkMatrix matrix;
        unsigned type;
        bool rectStaysRect;
    } cases[] = {
        {"identity", SkMatrix(), SkMatrix::kIdentity_Mask, true},
        {"negative zero translate", SkMatrix::Translate(-0.0f, 0), SkMatrix::kIdentity_Mask, true},
        {"translate", SkMatrix::Translate(1, 0), SkMatrix::kTranslate_Mask, true},
        {"scale", SkMatrix::Scale(2, 1), SkMatrix::kScale_Mask, true},
        {"zero scale", SkMatrix::Scale(0, 1), SkMatrix::kScale_Mask, false},
        {"mirror", SkMatrix::Scale(-1, 1), SkMatrix::kScale_Mask, true},
        {"rotate 90", SkMatrix::RotateDeg(90), SkMatrix::kAffine_Mask | SkMatrix::kScale_Mask, true},
        {"rotate 45 with pivot", SkMatrix::RotateDeg(45, {1, 1}),
         SkMatrix::kAffine_Mask | SkMatrix::kScale_Mask | SkMatrix::kTranslate_Mask, false},
        {"negative zero skew", SkMatrix::MakeAll(2, -0.0f, 0, -0.0f, 2, 0, 0, 0, 1), SkMatrix::kScale_Mask,
         true},
        {"skew", SkMatrix::Skew(0.5f, 0), SkMatrix::kAffine_Mask | SkMatrix::kScale_Mask, false},
        {"perspective", SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.001f, 0, 1), 0xF, false},
        {"w scale alone is perspective", SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0, 0, 2), 0xF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<unsigned>(c.matrix.getType()), c.type);
        EXPECT_EQ(c.matrix.rectStaysRect(), c.rectStaysRect);
        EXPECT_EQ(c.matrix.hasPerspective(), (c.type & SkMatrix::kPerspective_Mask) != 0);
        EXPECT_EQ(c.matrix.isIdentity(), c.type == 0);
    }
}

TEST(SkMatrixTest, WritingAnElementRecomputesTheType) {
    SkMatrix m;
    m[SkMatrix::kMTransX] = 3;
    EXPECT_EQ(m.getType(), SkMatrix::kTranslate_Mask);
    m.set(SkMatrix::kMPersp1, 0.5f);
    EXPECT_TRUE(m.hasPerspective());
    m.setPerspY(0);
    m.setTranslateX(0);
    EXPECT_TRUE(m.isIdentity());
}

TEST(SkMatrixTest, RotationsByRightAnglesAreExact) {
    EXPECT_EQ(SkMatrix::RotateDeg(90), SkMatrix::MakeAll(0, -1, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(SkMatrix::RotateDeg(180), SkMatrix::MakeAll(-1, 0, 0, 0, -1, 0, 0, 0, 1));
    EXPECT_EQ(SkMatrix::RotateDeg(-90, {10, 0}), SkMatrix::MakeAll(0, 1, 10, -1, 0, 10, 0, 0, 1));
}

TEST(SkMatrixTest, PivotFormsKeepThePivotFixed) {
    const SkPoint pivot = {7, -3};
    const SkMatrix cases[] = {
        SkMatrix().setScale(2, 3, pivot.fX, pivot.fY),
        SkMatrix().setRotate(37, pivot.fX, pivot.fY),
        SkMatrix().setSkew(0.5f, 0.25f, pivot.fX, pivot.fY),
        SkMatrix::Translate(1, 1)
            .postScale(4, 4, pivot.fX, pivot.fY)
            .postTranslate(-1, -1)
            .postTranslate(-3, -3),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const SkPoint mapped = cases[i].mapPoint(pivot);
        EXPECT_NEAR(mapped.fX, pivot.fX, 1e-5);
        EXPECT_NEAR(mapped.fY, pivot.fY, 1e-5);
    }
}

TEST(SkMatrixTest, RectToRect) {
    const SkRect src = {0, 0, 10, 20};
    const SkRect dst = {100, 100, 140, 120};
    const struct {
        SkMatrix::ScaleToFit fit;
        SkMatrix expected;
    } cases[] = {
        {SkMatrix::kFill_ScaleToFit, SkMatrix::MakeAll(4, 0, 100, 0, 1, 100, 0, 0, 1)},
        {SkMatrix::kStart_ScaleToFit, SkMatrix::MakeAll(1, 0, 100, 0, 1, 100, 0, 0, 1)},
        {SkMatrix::kCenter_ScaleToFit, SkMatrix::MakeAll(1, 0, 115, 0, 1, 100, 0, 0, 1)},
        {SkMatrix::kEnd_ScaleToFit, SkMatrix::MakeAll(1, 0, 130, 0, 1, 100, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fit));
        SkMatrix m;
        EXPECT_TRUE(m.setRectToRect(src, dst, c.fit));
        EXPECT_EQ(m, c.expected);
        EXPECT_EQ(SkMatrix::RectToRect(src, dst, c.fit), c.expected);
    }
    SkMatrix m = SkMatrix::Scale(3, 3);
    EXPECT_FALSE(m.setRectToRect(SkRect::MakeEmpty(), dst, SkMatrix::kFill_ScaleToFit));
    EXPECT_TRUE(m.isIdentity()) << "an empty source resets";
    EXPECT_TRUE(m.setRectToRect(src, SkRect::MakeEmpty(), SkMatrix::kFill_ScaleToFit));
    EXPECT_EQ(m, SkMatrix::MakeAll(0, 0, 0, 0, 0, 0, 0, 0, 1)) << "an empty destination collapses everything";
}

TEST(SkMatrixTest, PolyToPolyMapsEachSourcePointOntoItsDestination) {
    const SkPoint src[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const SkPoint dst[4] = {{10, 20}, {90, 10}, {120, 130}, {-5, 95}};
    for (int count = 0; count <= 4; ++count) {
        SCOPED_TRACE(count);
        SkMatrix m = SkMatrix::Scale(7, 7);
        ASSERT_TRUE(m.setPolyToPoly(src, dst, count));
        if (count == 0) {
            EXPECT_TRUE(m.isIdentity());
        }
        // With two points only the first and second are matched, with a similarity.
        for (int i = 0; i < count; ++i) {
            const SkPoint p = m.mapPoint(src[i]);
            EXPECT_NEAR(p.fX, dst[i].fX, 1e-3) << i;
            EXPECT_NEAR(p.fY, dst[i].fY, 1e-3) << i;
        }
        if (count == 4) {
            EXPECT_TRUE(m.hasPerspective());
        }
        if (count == 2) {
            EXPECT_NEAR(m.getMinScale(), m.getMaxScale(), 1e-5) << "two points give a uniform scale";
        }
    }
}

TEST(SkMatrixTest, PolyToPolyRejectsDegenerateInput) {
    const SkPoint collinear[3] = {{0, 0}, {1, 1}, {2, 2}};
    const SkPoint dst[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const SkPoint twice[2] = {{5, 5}, {5, 5}};
    const SkPoint square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const SkPoint collapsed[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    SkMatrix m;
    EXPECT_FALSE(m.setPolyToPoly(collinear, dst, 3));
    EXPECT_FALSE(m.setPolyToPoly(twice, dst, 2));
    EXPECT_FALSE(m.setPolyToPoly(collapsed, square, 4));
    EXPECT_FALSE(m.setPolyToPoly(square, dst, 5));
    EXPECT_FALSE(m.setPolyToPoly(square, dst, -1));
}

// Expected values: singular values of the upper 2x2, computed in double from its closed form.
TEST(SkMatrixTest, MinMaxScalesAreTheSingularValues) {
    const SkMatrix cases[] = {
        SkMatrix(),
        SkMatrix::Scale(-3, 0.5f),
        SkMatrix::RotateDeg(30).postScale(2, 5),
        SkMatrix::MakeAll(0.9f, 0.35f, 12.5f, -0.2f, 1.1f, -3.75f, 0, 0, 1),
        SkMatrix::Skew(2, 0),
        SkMatrix::MakeAll(1, 2, 0, 2, 4, 0, 0, 0, 1),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const SkMatrix& m = cases[i];
        const double a = m.getScaleX(), b = m.getSkewX(), c = m.getSkewY(), d = m.getScaleY();
        const double s1 = a * a + b * b + c * c + d * d;
        const double det = a * d - b * c;
        const double root = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
        const double maxScale = std::sqrt((s1 + root) / 2);
        const double minScale = std::sqrt(std::max(0.0, (s1 - root) / 2));
        // Tolerance 1e-3: skia solves the quadratic in float.
        EXPECT_NEAR(m.getMaxScale(), maxScale, 1e-3);
        EXPECT_NEAR(m.getMinScale(), minScale, 1e-3);
        SkScalar both[2];
        ASSERT_TRUE(m.getMinMaxScales(both));
        EXPECT_NEAR(both[0], minScale, 1e-3);
        EXPECT_NEAR(both[1], maxScale, 1e-3);
    }
    const SkMatrix perspective = SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.1f, 0, 1);
    SkScalar both[2];
    EXPECT_EQ(perspective.getMaxScale(), -1);
    EXPECT_EQ(perspective.getMinScale(), -1);
    EXPECT_FALSE(perspective.getMinMaxScales(both));
}

TEST(SkMatrixTest, VectorsIgnoreTranslationAndRadiusIsTheGeometricMean) {
    const SkMatrix m = SkMatrix::MakeAll(2, 0, 50, 0, 8, -50, 0, 0, 1);
    EXPECT_EQ(m.mapVector(1, 1), (SkVector{2, 8}));
    EXPECT_FLOAT_EQ(m.mapRadius(3), 3 * std::sqrt(2.0f * 8.0f));
    // Under perspective, vectors are differences from the mapped origin.
    const SkMatrix p = SkMatrix::MakeAll(1, 0, 10, 0, 1, 0, 0.5f, 0, 1);
    const SkVector v = p.mapVector(2, 0);
    const SkPoint end = p.mapXY(2, 0);
    const SkPoint origin = p.mapXY(0, 0);
    EXPECT_FLOAT_EQ(v.fX, end.fX - origin.fX);
    EXPECT_FLOAT_EQ(v.fY, end.fY - origin.fY);
}

TEST(SkMatrixTest, AffineRoundTripAndNineValues) {
    const SkScalar affine[6] = {1, 2, 3, 4, 5, 6};
    SkMatrix m;
    m.setAffine(affine);
    EXPECT_EQ(m, SkMatrix::MakeAll(1, 3, 5, 2, 4, 6, 0, 0, 1));
    SkScalar back[6];
    ASSERT_TRUE(m.asAffine(back));
    EXPECT_TRUE(std::equal(back, back + 6, affine));
    EXPECT_FALSE(SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0, 1, 1).asAffine(back));

    const SkScalar nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    m.set9(nine);
    SkScalar out[9];
    m.get9(out);
    EXPECT_TRUE(std::equal(out, out + 9, nine));
    EXPECT_EQ(m.rc(2, 1), 8);
}

TEST(SkMatrixTest, EqualityComparesValues) {
    EXPECT_EQ(SkMatrix::Translate(0, 0), SkMatrix::Translate(-0.0f, 0)) << "0 equals -0";
    const SkMatrix nan = SkMatrix::MakeAll(SK_ScalarNaN, 0, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_NE(nan, nan);
    EXPECT_FALSE(nan.isFinite());
    EXPECT_TRUE(SkMatrix::RotateDeg(10).isFinite());
}

TEST(SkMatrixTest, HomogeneousPointsUseAllThreeRows) {
    const SkMatrix m = SkMatrix::MakeAll(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const SkPoint3 src = {1, 2, 3};
    SkPoint3 dst;
    m.mapHomogeneousPoints(&dst, &src, 1);
    EXPECT_EQ(dst, (SkPoint3{14, 32, 50}));
}

} // namespace
} // namespace orrery::test

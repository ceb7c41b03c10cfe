// Curve evaluation and subdivision against closed-form values: a quarter circle as a conic,
// polynomial roots, and chops that must reproduce the curve they split.

#include "src/geometry/SkGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kTolerance = 1e-5f;

void expectPointNear(SkPoint actual, SkPoint expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.fX, expected.fX, tolerance);
    EXPECT_NEAR(actual.fY, expected.fY, tolerance);
}

TEST(SkGeometry, UnitQuadRoots) {
    struct Case {
        float a, b, c;
        std::vector<float> roots;
    };
    const Case cases[] = {
        {1, -1, 0.1875f, {0.25f, 0.75f}}, // (t - 1/4)(t - 3/4)
        {0, 2, -1, {0.5f}},               // linear
        {1, 0, 1, {}},                    // no real root
        {1, -1, 0.25f, {0.5f}},           // double root reported once
        {1, -3, 2, {}},                   // roots 1 and 2 lie outside (0, 1)
        {0, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        float roots[2];
        const int n = SkFindUnitQuadRoots(c.a, c.b, c.c, roots);
        ASSERT_EQ(n, static_cast<int>(c.roots.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(roots[i], c.roots[i], kTolerance);
    }
}

TEST(SkGeometry, QuarterCircleConic) {
    const SkConic conic({1, 0}, {1, 1}, {0, 1}, SK_ScalarRoot2Over2);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(t);
        const SkPoint p = conic.evalAt(t);
        EXPECT_NEAR(std::hypot(p.fX, p.fY), 1.0f, kTolerance);
        const SkVector tangent = conic.evalTangentAt(t);
        EXPECT_NEAR(tangent.fX * p.fX + tangent.fY * p.fY, 0.0f,
                    1e-4f); // tangent is perpendicular to the radius
    }
    expectPointNear(conic.evalAt(0.5f), {SK_ScalarRoot2Over2, SK_ScalarRoot2Over2});

    SkConic halves[2];
    conic.chop(halves);
    SkConic atHalf[2];
    ASSERT_TRUE(conic.chopAt(0.5f, atHalf));
    for (int i = 0; i < 2; ++i) {
        for (int p = 0; p < 3; ++p)
            expectPointNear(halves[i].fPts[p], atHalf[i].fPts[p]);
        EXPECT_NEAR(halves[i].fW, atHalf[i].fW, kTolerance);
        EXPECT_NEAR(halves[i].fW, std::cos(M_PI / 8), kTolerance);
    }

    const int pow2 = conic.computeQuadPOW2(0.001f);
    std::vector<SkPoint> quads(1 + 2 * (1 << pow2));
    const int count = conic.chopIntoQuadsPOW2(quads.data(), pow2);
    EXPECT_EQ(count, 1 << pow2);
    expectPointNear(quads.front(), {1, 0});
    expectPointNear(quads.back(), {0, 1});
    for (int i = 0; i < count; ++i) {
        const SkPoint mid = SkEvalQuadAt(&quads[2 * i], 0.5f);
        EXPECT_NEAR(std::hypot(mid.fX, mid.fY), 1.0f, 0.001f);
    }
}

TEST(SkGeometry, ConicExtremaAndBounds) {
    const SkConic conic({0, 0}, {10, 20}, {20, 0}, 2);
    float t;
    ASSERT_TRUE(conic.findYExtrema(&t));
    EXPECT_NEAR(t, 0.5f, kTolerance);
    EXPECT_FALSE(conic.findXExtrema(&t));
    SkRect bounds;
    conic.computeTightBounds(&bounds);
    // Peak: (0 + 2*2*20 + 0) / (1 + 2*2 + 1) / ... = w * 20 / (1 + w) at t = 1/2.
    EXPECT_NEAR(bounds.fBottom, 2 * 20.0f / 3, kTolerance);
    EXPECT_EQ(bounds.fLeft, 0);
    EXPECT_EQ(bounds.fRight, 20);
}

TEST(SkGeometry, CubicChopsReproduceTheCurve) {
    const SkPoint cubic[4] = {{0, 0}, {30, -40}, {-10, 60}, {40, 20}};
    const float ts[] = {0.2f, 0.45f, 0.9f};
    SkPoint chopped[13];
    SkChopCubicAt(cubic, chopped, ts, 3);
    expectPointNear(chopped[0], cubic[0]);
    expectPointNear(chopped[12], cubic[3]);
    for (int i = 0; i < 3; ++i) {
        SkPoint expected;
        SkEvalCubicAt(cubic, ts[i], &expected, nullptr, nullptr);
        expectPointNear(chopped[3 * (i + 1)], expected, 1e-4f);
    }

    SkPoint monotonic[10];
    const int n = SkChopCubicAtYExtrema(cubic, monotonic);
    ASSERT_EQ(n, 2);
    for (int piece = 0; piece <= n; ++piece) {
        const SkPoint* p = &monotonic[3 * piece];
        const bool rising = p[3].fY >= p[0].fY;
        for (int k = 0; k < 3; ++k) {
            if (rising)
                EXPECT_GE(p[k + 1].fY, p[k].fY) << "piece " << piece << " point " << k;
            else
                EXPECT_LE(p[k + 1].fY, p[k].fY) << "piece " << piece << " point " << k;
        }
    }
}

TEST(SkGeometry, QuadExtremaAndTangents) {
    const SkPoint quad[3] = {{0, 0}, {10, 20}, {20, 0}};
    SkPoint chopped[5];
    ASSERT_EQ(SkChopQuadAtYExtrema(quad, chopped), 1);
    expectPointNear(chopped[2], {10, 10});
    EXPECT_EQ(chopped[1].fY, chopped[2].fY);
    EXPECT_EQ(chopped[3].fY, chopped[2].fY);
    expectPointNear(SkEvalQuadTangentAt(quad, 0.5f), {20, 0});
    // A control point on the end point still gives a useful tangent there.
    const SkPoint degenerate[3] = {{0, 0}, {0, 0}, {10, 5}};
    expectPointNear(SkEvalQuadTangentAt(degenerate, 0), {10, 5});
    EXPECT_NEAR(SkFindQuadMaxCurvature(quad), 0.5f, kTolerance);
}

TEST(SkGeometry, ArcConicsAndPerspectiveWeights) {
    SkConic conics[SkConic::kMaxConicsForArc];
    const int count = SkConic::BuildUnitArc({1, 0}, {-1, 0}, kCW_SkRotationDirection, nullptr, conics);
    ASSERT_EQ(count, 2);
    expectPointNear(conics[0].fPts[2], {0, 1});
    expectPointNear(conics[1].fPts[2], {-1, 0});
    const int ccw = SkConic::BuildUnitArc({1, 0}, {0, 1}, kCCW_SkRotationDirection, nullptr, conics);
    EXPECT_EQ(ccw, 3); // three quarters the other way round
    expectPointNear(conics[0].fPts[2], {0, -1});

    const SkPoint pts[3] = {{0, 0}, {1, 1}, {2, 0}};
    EXPECT_EQ(SkConic::TransformW(pts, 0.5f, SkMatrix::Scale(3, 2)), 0.5f);
    // Under perspective w' = w * z1 / sqrt(z0 * z2), z being each point's projective divisor.
    const SkMatrix persp = SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.1f, 0, 1);
    EXPECT_NEAR(SkConic::TransformW(pts, 0.5f, persp), 0.5f * 1.1f / std::sqrt(1.2f), kTolerance);
}

} // namespace

#include "core/geometry/Bezier.h"
#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using orrery::test::expectPoint;
TEST(BezierTest, LineAndQuadraticBecomeCubics) {
    const Bezier line = Bezier::MakeFromLine({0, 0}, {3, 0});
    expectPoint(line.p1, {1, 0}, 1e-12);
    expectPoint(line.p2, {2, 0}, 1e-12);
    EXPECT_DOUBLE_EQ(line.length(), 3.0);

    // Degree elevation keeps the curve: B(t) of the quadratic (0,0),(10,20),(20,0) at 0.25.
    const Bezier quad = Bezier::MakeFromQuad({0, 0}, {10, 20}, {20, 0});
    expectPoint(quad.getPointAtT(0.25), {5.0, 7.5}, 1e-9);
}

TEST(BezierTest, LengthFollowsTheCurve) {
    // A quarter circle of radius 100 drawn with the usual ellipse constant.
    const double k = 0.552284749831 * 100;
    const Bezier arc = Bezier::Make({100, 0}, {100, k}, {k, 100}, {0, 100});
    EXPECT_NEAR(arc.length(), std::numbers::pi * 50.0, 0.05);
}

TEST(BezierTest, SliceCountFollowsControlPolygon) {
    struct Case {
        double polygon;
        uint32_t slices;
    };
    const Case cases[] = {{100.0, 500}, {1234.5, 1235}, {2000.4, 2000}, {10000.0, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polygon);
        const num2<double> end{c.polygon, 0};
        EXPECT_EQ(Bezier::Make({0, 0}, end, end, end).getSliceCount(), c.slices);
    }
}

TEST(BezierTest, ArcLengthLookup) {
    const Bezier line = Bezier::MakeFromLine({0, 0}, {10, 0});
    EXPECT_EQ(line.tAtLength(0), 0.0);
    EXPECT_EQ(line.tAtLength(-1), 0.0);
    EXPECT_EQ(line.tAtLength(10), 1.0);
    EXPECT_EQ(line.tAtLength(11), 1.0);
    EXPECT_NEAR(line.tAtLength(2.5), 0.25, 1e-9);
    EXPECT_NEAR(line.tAtPercentLT(0.75), 0.75, 1e-9);

    // The caller's total replaces length(): half of 7 is 3.5 along the line.
    expectPoint(line.pointAtPercent(0.5, 7.0), {3.5, 0}, 1e-9);
    expectPoint(line.pointAtPercent(0.5, std::nullopt), {5, 0}, 1e-9);
    expectPoint(line.pointAtPercent(1.2, std::nullopt), {10, 0}, 0);
    expectPoint(line.pointAtPercent(-0.2, 3.0), {0, 0}, 0);

    // On a curve whose speed varies, equal lengths are not equal parameters.
    const Bezier eased = Bezier::Make({0, 0}, {0, 0}, {100, 0}, {100, 0});
    const double t = eased.tAtPercentLT(0.25);
    EXPECT_NEAR(eased.getPointAtT(t).x, 25.0, 0.05);
    EXPECT_GT(t, 0.25);
}

TEST(BezierTest, DegenerateSegmentHasNoLength) {
    const Bezier point = Bezier::Make({3, 3}, {3, 3}, {3, 3}, {3, 3});
    EXPECT_EQ(point.length(), 0.0);
    EXPECT_EQ(point.tAtLength(0), 0.0);
    EXPECT_EQ(point.tAtLength(0.5), 1.0);
    expectPoint(point.getTangent(0.5), {0, 0}, 0);
}

TEST(BezierTest, ClosestPoint) {
    const Bezier line = Bezier::MakeFromLine({0, 0}, {10, 0});
    const auto [onLine, t] = line.closestPointOnBezier({4, 5});
    expectPoint(onLine, {4, 0}, 1e-6);
    EXPECT_NEAR(t, 0.4, 1e-6);

    const auto [start, t0] = line.closestPointOnBezier({-5, 0});
    EXPECT_EQ(t0, 0.0);
    expectPoint(start, {0, 0}, 1e-12);
}

TEST(BezierTest, TangentAndNormal) {
    const Bezier line = Bezier::MakeFromLine({0, 0}, {10, 0});
    expectPoint(line.getTangent(0.3), {1, 0}, 1e-12);
    expectPoint(line.getNormal(0.3), {0, -1}, 1e-12);
    // A handle on its end point gives a zero tangent there; nothing is substituted.
    const Bezier flat = Bezier::Make({0, 0}, {0, 0}, {5, 5}, {10, 0});
    expectPoint(flat.getTangent(0), {0, 0}, 0);
}

TEST(BezierTest, LegacyLeftToRight) {
    const Bezier source = Bezier::Make({0, 0}, {-5, 1}, {15, 2}, {10, 0});
    const Bezier clamped = source.legacyLToR(true);
    expectPoint(clamped.p1, {0, 1}, 0);
    expectPoint(clamped.p2, {10, 2}, 0);
    const Bezier copy = source.legacyLToR(false);
    expectPoint(copy.p1, source.p1, 0);
    expectPoint(copy.p2, source.p2, 0);
}

TEST(BezierTest, ConstrainedLeftToRightKeepsXMonotonic) {
    struct Case {
        const char* name;
        num2<double> p1, p2;
        num2<double> expected1, expected2;
    };
    // The boundary roots of 9s^2 - 13.5s + 2.25 and 9s^2 - 4.5s - 2.25.
    const double larger = (13.5 + std::sqrt(101.25)) / 18.0;
    const double smaller = (4.5 - std::sqrt(101.25)) / 18.0;
    const double s2 = (smaller * 10.0 - 10.0) / -15.0;
    const Case cases[] = {
        {"one-sided clamps only", {-3, 4}, {14, 6}, {0, 4}, {10, 6}},
        {"first handle overshoots", {20, 10}, {5, 0}, {larger * 10.0, larger * 5.0}, {5, 0}},
        {"both overshoot", {15, 5}, {-5, 5}, {10, 10.0 / 3.0}, {0, 20.0 / 3.0}},
        {"second handle overshoots", {5, 5}, {-5, 3}, {5, 5}, {smaller * 10.0, s2 * 3.0 + (1.0 - s2) * 10.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bezier out = Bezier::Make({0, 0}, c.p1, c.p2, {10, 10}).constrainedLToR();
        expectPoint(out.p0, {0, 0}, 0);
        expectPoint(out.p1, c.expected1, 1e-9);
        expectPoint(out.p2, c.expected2, 1e-9);
        expectPoint(out.p3, {10, 10}, 0);
        double previous = out.getPointAtT(0).x;
        for (int i = 1; i <= 100; ++i) {
            const double x = out.getPointAtT(i / 100.0).x;
            EXPECT_GE(x, previous - 1e-9) << "at t = " << i / 100.0;
            previous = x;
        }
    }
}

TEST(BezierTest, ParamAtXFindsTheParameterOfAHorizontalFraction) {
    struct Case {
        const char* name;
        Bezier segment;
    };
    const Case cases[] = {
        {"straight line", Bezier::MakeFromLine({0, 0}, {10, 10})},
        {"ease in and out", Bezier::Make({0, 0}, {4.2, 0}, {5.8, 10}, {10, 10})},
        {"fast start", Bezier::Make({2, 0}, {2, 5}, {5, 10}, {12, 10})},
        {"quadratic in x", Bezier::Make({0, 0}, {0, 3}, {10.0 / 3.0, 7}, {10, 10})},
        {"steep ends", Bezier::Make({0, 0}, {0, 10}, {10, 0}, {10, 10})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bezier& s = c.segment;
        const double width = s.p3.x - s.p0.x;
        EXPECT_NEAR(s.paramAtX(0), 0.0, 1e-6);
        EXPECT_NEAR(s.paramAtX(1), 1.0, 1e-6);
        for (int i = 1; i < 20; ++i) {
            const double u = i / 20.0;
            const double t = s.paramAtX(u);
            EXPECT_GE(t, 0.0);
            EXPECT_LE(t, 1.0);
            EXPECT_NEAR(s.getPointAtT(t).x, s.p0.x + u * width, 1e-4) << "u = " << u;
            EXPECT_NEAR(s.pointAtX(u).x, s.p0.x + u * width, 1e-4) << "u = " << u;
        }
    }
    // A straight segment with handles at the thirds answers u itself, rounded to single precision.
    const Bezier diagonal = Bezier::MakeFromLine({0, 0}, {10, 10});
    for (const double u : {0.0, 0.1, 0.25, 0.3, 0.5, 0.7, 0.99, 1.0}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(diagonal.paramAtX(u), static_cast<double>(static_cast<float>(u)));
    }
}

TEST(BezierTest, QuadraticRoots) {
    struct Case {
        double a, b, c;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {1, -3, 2, {2, 1}}, {0, 2, -4, {2}}, {1, 2, 1, {-1}},
        {1, 0, 1, {}},      {0, 0, 1, {}},   {-1, 0, 4, {-2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
        EXPECT_EQ(orrery::realQuadraticRoots(c.a, c.b, c.c), c.roots);
    }
    EXPECT_TRUE(orrery::isNearlyZero(5.9e-8));
    EXPECT_FALSE(orrery::isNearlyZero(5.9604644775390625e-08));
}

TEST(BezierTest, SliceAndUnsplit) {
    const Bezier line = Bezier::MakeFromLine({0, 0}, {4, 0});
    const Bezier middle = line.slice(0.25, 0.75);
    expectPoint(middle.p0, {1, 0}, 1e-12);
    expectPoint(middle.p3, {3, 0}, 1e-12);

    const Bezier point = line.slice(0.8, 0.2);
    for (const num2<double>& p : {point.p0, point.p1, point.p2, point.p3}) {
        expectPoint(p, {0.8, 0}, 1e-12);
    }

    const Bezier s = Bezier::Make({0, 0}, {1, 5}, {6, 7}, {9, -2});
    const Bezier whole = s.slice(0, 1);
    for (auto [a, b] : {std::pair{whole.p0, s.p0}, {whole.p1, s.p1}, {whole.p2, s.p2}, {whole.p3, s.p3}}) {
        expectPoint(a, b, 1e-12);
    }
    const Bezier piece = s.slice(0.3, 0.6);
    expectPoint(piece.p0, s.getPointAtT(0.3), 1e-9);
    expectPoint(piece.p3, s.getPointAtT(0.6), 1e-9);
    expectPoint(piece.getPointAtT(0.5), s.getPointAtT(0.45), 1e-9);

    const Bezier rebuilt = s.slice(0, 0.5).unSplit(s.slice(0.5, 1));
    for (auto [a, b] :
         {std::pair{rebuilt.p0, s.p0}, {rebuilt.p1, s.p1}, {rebuilt.p2, s.p2}, {rebuilt.p3, s.p3}}) {
        expectPoint(a, b, 1e-9);
    }
}

TEST(BezierTest, ExtremaAndBoundingBox) {
    const Bezier arch = Bezier::Make({0, 0}, {0, 10}, {10, 10}, {10, 0});
    EXPECT_EQ(arch.minMaxRootsX(), (std::vector<double>{0.0, 1.0}));
    ASSERT_EQ(arch.minMaxRootsY().size(), 1u);
    EXPECT_NEAR(arch.minMaxRootsY()[0], 0.5, 1e-12);
    const orrery::Rect box = arch.boundingBox();
    expectPoint(box.position, {0, 0}, 1e-12);
    expectPoint(box.size, {10, 7.5}, 1e-12);

    const Bezier away = Bezier::Make({5, 5}, {20, 5}, {20, 8}, {6, 8});
    const orrery::Rect far = away.boundingBox();
    EXPECT_NEAR(far.position.x, 5, 1e-12);
    EXPECT_NEAR(far.position.y, 5, 1e-12);
    EXPECT_NEAR(far.position.x + far.size.x, away.getPointAtT(away.minMaxRootsX()[0]).x, 1e-12);
}

TEST(BezierTest, FlatteningAppendsEndPoints) {
    std::vector<num2<double>> points;
    Bezier::MakeFromLine({0, 0}, {10, 0}).addToPolygon(&points, 0.5);
    ASSERT_EQ(points.size(), 1u);
    expectPoint(points[0], {10, 0}, 0);

    points.clear();
    const Bezier arch = Bezier::Make({0, 0}, {0, 100}, {100, 100}, {100, 0});
    arch.addToPolygon(&points, 0.5);
    ASSERT_GT(points.size(), 8u);
    expectPoint(points.back(), {100, 0}, 0);
    // The flattening and length() subdivide alike, so the polyline has the curve's length.
    double polyline = 0.0;
    num2<double> previous = arch.p0;
    for (const num2<double>& p : points) {
        polyline += std::hypot(p.x - previous.x, p.y - previous.y);
        previous = p;
    }
    EXPECT_NEAR(polyline, arch.length(), 1e-9);
}

} // namespace

#include "core/geometry/Intersections.h"

#include <gtest/gtest.h>

namespace {

using orrery::Path;

void expectPoint(const num2<double>& actual, const num2<double>& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(IntersectionsTest, LineSegments) {
    struct Case {
        const char* name;
        Line2D a, b;
        std::optional<num2<double>> segment, infinite;
    };
    const double slack = 3e-8;
    const Case cases[] = {
        {"outside the first segment", {{0, 0}, {1, 0}}, {{5, -1}, {5, 1}}, std::nullopt, num2<double>{5, 0}},
        {"crossing", {{0, 0}, {10, 0}}, {{5, -1}, {5, 1}}, num2<double>{5, 0}, num2<double>{5, 0}},
        {"parallel", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, std::nullopt, std::nullopt},
        {"overlapping", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, std::nullopt, std::nullopt},
        {"degenerate", {{0, 0}, {0, 0}}, {{5, -1}, {5, 1}}, std::nullopt, std::nullopt},
        {"within 2^-24 past the end",
         {{0, 0}, {10, 0}},
         {{10 + slack, -1}, {10 + slack, 1}},
         num2<double>{10 + slack, 0},
         num2<double>{10 + slack, 0}},
        {"just beyond the slack",
         {{0, 0}, {10, 0}},
         {{10 + 1e-7, -1}, {10 + 1e-7, 1}},
         std::nullopt,
         num2<double>{10 + 1e-7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto segment = orrery::findIntersection(c.a, c.b);
        const auto infinite = orrery::findIntersectionInfinite(c.a, c.b);
        ASSERT_EQ(segment.has_value(), c.segment.has_value());
        ASSERT_EQ(infinite.has_value(), c.infinite.has_value());
        if (segment) {
            expectPoint(*segment, *c.segment, 1e-12);
        }
        if (infinite) {
            expectPoint(*infinite, *c.infinite, 1e-12);
        }
    }
}

TEST(IntersectionsTest, CubicRoots) {
    struct Case {
        double a, b, c, d;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {1, -6, 11, -6, {2, 3, 1}}, {1, -7, 14, -8, {4, 1, 2}}, {1, 0, 0, -8, {2}},
        {1, 0, 1, 0, {0}},          {1, -3, 3, -1, {1}},        {0, 1, -3, 2, {2, 1}},
        {2, 0, 2, 0, {0}},          {1, -4, 5, -2, {2, 1}},     {1, 0, -3, 2, {-2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c << ", " << c.d);
        const std::vector<double> roots = orrery::realCubicRoots(c.a, c.b, c.c, c.d);
        ASSERT_EQ(roots.size(), c.roots.size());
        for (size_t i = 0; i < roots.size(); ++i) {
            EXPECT_NEAR(roots[i], c.roots[i], 1e-6);
        }
    }
}

TEST(IntersectionsTest, CubicAgainstSegment) {
    const Bezier s = Bezier::Make({0, 0}, {5, 10}, {5, -10}, {10, 0});
    std::vector<num2<double>> out{{-1, -1}};
    orrery::findIntersections(out, s, Line2D{{5, -10}, {5, 10}});
    ASSERT_EQ(out.size(), 2u);
    expectPoint(out[0], {-1, -1}, 0);
    expectPoint(out[1], {5, 0}, 1e-9);

    // A segment without extent on one axis is tested on the other only.
    const Bezier rising = Bezier::MakeFromLine({5, -5}, {5, 5});
    out.clear();
    orrery::findIntersections(out, rising, Line2D{{0, 0}, {10, 0}});
    ASSERT_EQ(out.size(), 1u);
    expectPoint(out[0], {5, 0}, 1e-9);
    out.clear();
    orrery::findIntersections(out, rising, Line2D{{6, 0}, {10, 0}});
    EXPECT_TRUE(out.empty());

    // A single-point segment matches a curve point within 0.001 of it.
    out.clear();
    orrery::findIntersections(out, rising, Line2D{{5, 0}, {5, 0}});
    ASSERT_EQ(out.size(), 1u);
    expectPoint(out[0], {5, 0}, 1e-9);
    out.clear();
    orrery::findIntersections(out, Bezier::MakeFromLine({0, 0}, {10, 10}), Line2D{{7, 6}, {7, 6}});
    EXPECT_TRUE(out.empty());

    const Bezier flat = Bezier::MakeFromLine({0, 0}, {10, 0});
    const std::vector<double> params = orrery::lineCrossingParameters(flat, Line2D{{2.5, -1}, {2.5, 1}});
    ASSERT_EQ(params.size(), 1u);
    EXPECT_NEAR(params[0], 0.25, 1e-9);
}

TEST(IntersectionsTest, CubicAgainstRectangleFindsACornerOncePerEdge) {
    std::vector<num2<double>> out;
    orrery::findIntersections(out, Bezier::MakeFromLine({-10, -10}, {10, 10}),
                              orrery::Rect({0, 0}, {20, 20}));
    ASSERT_EQ(out.size(), 2u);
    expectPoint(out[0], {0, 0}, 1e-9);
    expectPoint(out[1], {0, 0}, 1e-9);
}

TEST(IntersectionsTest, TwoCubics) {
    std::vector<num2<double>> out;
    orrery::findCurveIntersections(out, Bezier::MakeFromLine({0, 0}, {100, 100}),
                                   Bezier::Make({0, 100}, {30, 40}, {70, 60}, {100, 0}));
    ASSERT_FALSE(out.empty());
    for (const num2<double>& p : out) {
        expectPoint(p, {50, 50}, 0.5);
    }

    out.clear();
    const Bezier wave = Bezier::Make({0, 0}, {30, 80}, {70, -80}, {100, 0});
    orrery::findCurveIntersections(out, wave, Bezier::MakeFromLine({0, 5}, {100, 5}));
    ASSERT_GE(out.size(), 2u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].y, 5.0, 0.5);
        if (i > 0) {
            EXPECT_GE(out[i].x, out[i - 1].x);
        }
    }

    out.clear();
    orrery::findCurveIntersections(out, Bezier::MakeFromLine({0, 0}, {10, 0}),
                                   Bezier::MakeFromLine({0, 5}, {10, 5}));
    EXPECT_TRUE(out.empty());
}

TEST(IntersectionsTest, PathForms) {
    Path triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({10, 0});
    triangle.lineTo({10, 10});
    triangle.close();

    // The closing line counts as a piece of the path.
    std::vector<num2<double>> out;
    orrery::findIntersections(out, triangle, Line2D{{2, -5}, {2, 5}});
    ASSERT_EQ(out.size(), 2u);
    expectPoint(out[0], {2, 0});
    expectPoint(out[1], {2, 2});

    out.clear();
    orrery::findIntersections(out, triangle, Bezier::MakeFromLine({5, -5}, {5, 20}));
    ASSERT_EQ(out.size(), 2u);
    expectPoint(out[0], {5, 0});
    expectPoint(out[1], {5, 5});

    Path square;
    square.addRect(0, 0, 100, 100);
    Path circle;
    circle.addEllipse({100, 50}, {40, 40}, false);
    out.clear();
    orrery::findIntersections(out, square, circle);
    ASSERT_GE(out.size(), 2u);
    for (const num2<double>& p : out) {
        EXPECT_NEAR(p.x, 100.0, 0.5);
        EXPECT_NEAR(std::abs(p.y - 50.0), 40.0, 0.5);
    }

    Path conics;
    conics.path.moveTo(0, 0);
    conics.path.conicTo(10, 0, 10, 10, 0.7f);
    out.clear();
    orrery::findIntersections(out, conics, Line2D{{5, -10}, {5, 20}});
    EXPECT_TRUE(out.empty());
}

} // namespace

#include "core/geometry/MeshUtils.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/PolyMesh.h"
#include "core/geometry/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Points = std::vector<num2<double>>;
using orrery::test::expectPoint;
namespace mu = orrery::MeshUtils;

constexpr double kPi = std::numbers::pi;

num2<double> polar(double radius, double degrees) {
    const double a = degrees * kPi / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

std::vector<orrery::Path> contours(const orrery::Path& path) {
    std::vector<orrery::Path> out;
    orrery::visitContours(path, [&out](orrery::Path&& c) { out.push_back(std::move(c)); });
    return out;
}

TEST(MeshUtils, CogTeethAndHole) {
    EXPECT_TRUE(mu::createCog(2, 10, 4, 0, 3, {0, 0}, 0.5, std::nullopt).empty());

    const orrery::Path cog = mu::createCog(3, 10, 4, 0, 3, {0, 0}, 0.5, std::nullopt);
    const std::vector<orrery::Path> parts = contours(cog);
    ASSERT_EQ(parts.size(), 2u);
    // Tops at radius 12 and gap bottoms at radius 8 take turns every 60 degrees; the flanks are
    // radial with their knee at radius 10.
    Points expected{polar(12, 0)};
    for (int s = 1; s <= 6; ++s) {
        const std::vector<double> radii =
            s % 2 == 1 ? std::vector{12.0, 10.0, 8.0} : std::vector{8.0, 10.0, 12.0};
        for (const double r : radii) {
            expected.push_back(polar(r, 60.0 * s));
        }
    }
    const Points teeth = orrery::test::points(parts[0]);
    ASSERT_EQ(teeth.size(), expected.size());
    for (size_t i = 0; i < teeth.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(teeth[i], expected[i], 1e-5);
    }
    EXPECT_TRUE(parts[0].isClosed());
    EXPECT_NE(parts[1].direction(), parts[0].direction());
    const orrery::Rect hole = parts[1].boundingRect();
    EXPECT_NEAR(hole.size.x, 6, 1e-5);

    // Full tooth thickness closes the gaps: both bottom corners of a gap meet.
    const Points wide =
        orrery::test::points(mu::createCog(4, 10, 4, 100, 0, {0, 0}, 0.5, num2<double>{5, 5}));
    expectPoint(wide[3], wide[4], 1e-5);
    expectPoint(wide[0], orrery::plus({5, 5}, polar(12, -22.5)), 1e-5);
}

TEST(MeshUtils, ArrowBodyAndHead) {
    const orrery::Rect body = mu::createArrowBody(100, 20, std::nullopt).boundingRect();
    expectPoint(body.position, {-50, -10});
    expectPoint(body.size, {100, 20});
    expectPoint(mu::createArrowBody(100, 20, num2<double>{5, 5}).boundingRect().position, {-45, -5});

    const orrery::Path head = mu::createArrowHead(100, 20, 30, 40, 0, std::nullopt);
    orrery::test::expectSamePath(
        head, orrery::test::polyline({{80, 0}, {50, 20}, {50, 10}, {50, -10}, {50, -20}, {80, 0}}, false));
    const orrery::Path barbed = mu::createArrowHead(100, 20, 30, 40, 10, num2<double>{0, 100});
    expectPoint(barbed.pointAt(1), {40, 120});
}

TEST(MeshUtils, ArcPiecesSpanAtMostAQuarterTurn) {
    const double h = 4 * std::tan(kPi / 8) / 3;
    const Points quarter = mu::arcToBeziers(0, kPi / 2, 1);
    const Points expected{{1, 0}, {1, h}, {h, 1}, {0, 1}};
    ASSERT_EQ(quarter.size(), expected.size());
    for (size_t i = 0; i < quarter.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(quarter[i], expected[i], 1e-12);
    }
    const struct {
        double sweep;
        size_t points;
    } cases[] = {
        {kPi, 7}, {kPi / 2 + 1e-9, 7}, {2 * kPi, 13}, {0, 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sweep);
        const Points arc = mu::arcToBeziers(1, 1 + c.sweep, 2);
        ASSERT_EQ(arc.size(), c.points);
        if (!arc.empty()) {
            expectPoint(arc.back(), polar(2, (1 + c.sweep) * 180 / kPi), 1e-12);
        }
    }
}

TEST(MeshUtils, ArcPath) {
    const orrery::Path arc = mu::createArc(0, 180, 2);
    EXPECT_EQ(orrery::test::verbs(arc),
              (std::vector{SkPath::kMove_Verb, SkPath::kCubic_Verb, SkPath::kCubic_Verb}));
    expectPoint(arc.pointAt(3), {0, 2});
    expectPoint(arc.pointAt(6), {-2, 0});
    EXPECT_TRUE(mu::createArc(30, 30, 2).empty());
}

TEST(MeshUtils, ArcShapeTurnsAQuarterAndMovesToTheCentre) {
    const struct {
        double inner;
        std::optional<num2<double>> center;
        num2<double> offset;
    } cases[] = {{5, std::nullopt, {0, 0}}, {5, num2<double>{100, 50}, {100, 50}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.x);
        const orrery::Path band = mu::createArcShape(0, 90, c.inner, 10, c.center);
        EXPECT_EQ(orrery::test::verbs(band),
                  (std::vector{SkPath::kMove_Verb, SkPath::kLine_Verb, SkPath::kCubic_Verb,
                               SkPath::kLine_Verb, SkPath::kCubic_Verb, SkPath::kClose_Verb}));
        expectPoint(band.pointAt(0), orrery::plus(c.offset, {0, 5}), 1e-5);
        expectPoint(band.pointAt(1), orrery::plus(c.offset, {0, 10}), 1e-5);
        expectPoint(band.pointAt(4), orrery::plus(c.offset, {-10, 0}), 1e-5);
        expectPoint(band.pointAt(5), orrery::plus(c.offset, {-5, 0}), 1e-5);
        expectPoint(band.pointAt(8), orrery::plus(c.offset, {0, 5}), 1e-5);
        // The inner arc is walked backwards, so its handles come in reverse order.
        const double h = 5 * 4 * std::tan(kPi / 8) / 3;
        expectPoint(band.pointAt(6), orrery::plus(c.offset, {-5, h}), 1e-5);
        expectPoint(band.pointAt(7), orrery::plus(c.offset, {-h, 5}), 1e-5);
    }
    const orrery::Path pie = mu::createArcShape(0, 90, 0, 10, std::nullopt);
    expectPoint(pie.pointAt(0), {0, 0}, 1e-6);
    expectPoint(pie.pointAt(8), {0, 0}, 1e-6);
    EXPECT_TRUE(mu::createArcShape(45, 45, 5, 10, std::nullopt).empty());
}

TEST(MeshUtils, ConvexHullRunsCounterClockwiseWithoutInnerOrCollinearPoints) {
    Points grid;
    for (int x = 0; x < 70; ++x) {
        for (int y = 0; y < 70; ++y) {
            grid.push_back({static_cast<double>((x * 37) % 70), static_cast<double>((y * 11) % 70)});
        }
    }
    const struct {
        const char* name;
        Points points;
        Points expected;
    } cases[] = {
        {"three points as they are", {{5, 5}, {0, 0}, {5, 5}}, {{5, 5}, {0, 0}, {5, 5}}},
        {"square and centre", {{1, 1}, {0.5, 0.5}, {0, 1}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"collinear", {{2, 0}, {0, 0}, {4, 0}, {1, 0}, {3, 0}}, {{0, 0}, {4, 0}}},
        {"copies of one point", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, {{3, 3}, {3, 3}}},
        {"large grid", grid, {{0, 0}, {69, 0}, {69, 69}, {0, 69}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Points hull = mu::makeConvexHull(c.points);
        ASSERT_EQ(hull.size(), c.expected.size());
        for (size_t i = 0; i < hull.size(); ++i) {
            SCOPED_TRACE(i);
            expectPoint(hull[i], c.expected[i], 0.0);
        }
    }
}

TEST(MeshUtils, MeshPositionAndPivot) {
    orrery::Path box;
    box.addRect(0, 0, 10, 4);
    PolyMesh moved(box);
    moved.setTransform(SkMatrix::Translate(5, 7));
    expectPoint(mu::getMeshPosition(&moved), {5, 7});

    PolyMesh still(box);
    expectPoint(mu::getMeshPosition(&still), {5, 2});

    PolyMesh parent;
    orrery::Path child;
    child.addRect(20, 20, 40, 30);
    parent.addSubmesh(PolyMesh(child));
    expectPoint(mu::getMeshPosition(&parent), {30, 25});

    orrery::Path wide;
    wide.addRect(10, 10, 30, 20);
    PolyMesh pivoted(wide);
    mu::alignPivotToBoundsCenter(pivoted);
    EXPECT_EQ(pivoted.transform(), SkMatrix::Translate(-20, -15));
}

TEST(MeshUtils, PythonPoints) {
    EXPECT_EQ(mu::pythonPoints({{1, 2}, {3.5, -4}}), "[(1.000000, 2.000000), (3.500000, -4.000000)],");
    EXPECT_EQ(mu::pythonPoints({}), ")],");
}

} // namespace

#include "core/geometry/MeshUtils.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/VectorMath.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Points = std::vector<num2<double>>;
using orrery::test::expectPoint;
using orrery::test::expectSamePath;
using orrery::test::points;
using orrery::test::verbs;
namespace mu = orrery::MeshUtils;

constexpr num2<int> kNoDivisions{0, 0};

TEST(Capsule, CurvedOutlineHasTwoQuarterPiecesPerCap) {
    const orrery::Path capsule = mu::createCapsule(100, {10, 10}, {0, 100}, true, kNoDivisions, std::nullopt);
    EXPECT_EQ(verbs(capsule),
              (std::vector{SkPath::kMove_Verb, SkPath::kCubic_Verb, SkPath::kCubic_Verb, SkPath::kLine_Verb,
                           SkPath::kCubic_Verb, SkPath::kCubic_Verb, SkPath::kClose_Verb}));
    const Points onCurve{capsule.pointAt(0), capsule.pointAt(3),  capsule.pointAt(6),
                         capsule.pointAt(7), capsule.pointAt(10), capsule.pointAt(13)};
    const Points expected{{0, 10}, {-10, 0}, {0, -10}, {100, -10}, {110, 0}, {100, 10}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(onCurve[i], expected[i], 1e-4);
    }
}

TEST(Capsule, StraightOutlineStepsAHundredthOfATurnWithExtraPoints) {
    const struct {
        num2<int> divisions;
        int points;
    } cases[] = {{{0, 0}, 1 + 50 + 1 + 50 + 1}, {{3, 1}, 1 + 100 + 4 + 100 + 4}, {{-2, -1}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const orrery::Path capsule =
            mu::createCapsule(100, {10, 10}, {0, 100}, false, c.divisions, std::nullopt);
        EXPECT_EQ(capsule.pointCount(), c.points);
        EXPECT_TRUE(capsule.isClosed());
    }
    const orrery::Path plain = mu::createCapsule(100, {10, 10}, {0, 100}, false, kNoDivisions, std::nullopt);
    expectPoint(plain.pointAt(102), plain.pointAt(0), 1e-4);
    expectPoint(plain.pointAt(51), {100, -10}, 1e-4);
}

TEST(Capsule, PolygonCapsLieOnTheirCircles) {
    const num2<double> start{40, 40};
    const orrery::Path capsule =
        mu::createCapsule(start, {140, 40}, {10, 10}, {0, 100}, false, {0, 2}, std::nullopt);
    const Points outline = points(capsule);
    // 50 steps of three points each, after the first point.
    ASSERT_GT(outline.size(), 152u);
    for (size_t i = 0; i <= 150; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(orrery::length(orrery::minus(outline[i], start)), 10, 1e-4);
    }
    expectPoint(outline[151], {140, 30}, 1e-4);
}

TEST(Capsule, TrimmingKeepsAPieceOfTheAxis) {
    const num2<double> start{0, 0};
    const num2<double> end{100, 0};
    const struct {
        const char* name;
        num2<double> trim;
        orrery::Path expected;
    } cases[] = {
        {"middle half",
         {25, 75},
         mu::createCapsule({25, 0}, {75, 0}, {15, 25}, {0, 100}, true, kNoDivisions, std::nullopt)},
        {"trims that cross leave a circle",
         {80, 20},
         mu::createCapsule({80, 0}, {80, 0}, {26, 26}, {0, 100}, true, kNoDivisions, std::nullopt)},
        {"out-of-range trims count as the ends",
         {-10, 150},
         mu::createCapsule(start, end, {10, 30}, {0, 100}, true, kNoDivisions, std::nullopt)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePath(mu::createCapsule(start, end, {10, 30}, c.trim, true, kNoDivisions, std::nullopt),
                       c.expected, 1e-4);
    }
    const orrery::Rect circle =
        mu::createCapsule(start, end, {10, 30}, {80, 20}, true, kNoDivisions, std::nullopt).boundingRect();
    expectPoint(circle.position, {54, -26}, 1e-4);
    expectPoint(circle.size, {52, 52}, 1e-4);
}

TEST(Capsule, NestedCirclesGiveTheLargerOne) {
    for (const bool bezier : {true, false}) {
        SCOPED_TRACE(bezier);
        const orrery::Path circle =
            mu::createCapsule({0, 0}, {5, 0}, {2, 10}, {0, 100}, bezier, kNoDivisions, std::nullopt);
        const orrery::Rect bounds = circle.boundingRect();
        expectPoint(bounds.position, {-5, -10}, 0.01);
        expectPoint(bounds.size, {20, 20}, 0.01);
    }
    const orrery::Path polygon =
        mu::createCapsule({0, 0}, {5, 0}, {2, 10}, {0, 100}, false, kNoDivisions, std::nullopt);
    EXPECT_EQ(polygon.pointCount(), 100);
    expectPoint(polygon.pointAt(0), {15, 0}, 1e-5);
}

TEST(Capsule, ZeroOrNonFiniteRadii) {
    EXPECT_TRUE(mu::createCapsule(100, {0, 0}, {0, 100}, true, kNoDivisions, std::nullopt).empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(mu::createCapsule(100, {nan, 10}, {0, 100}, false, kNoDivisions, std::nullopt).empty());
    EXPECT_TRUE(
        mu::createCapsule({0, 0}, {nan, 0}, {5, 10}, {0, 100}, false, kNoDivisions, std::nullopt).empty());
    for (const bool bezier : {true, false}) {
        SCOPED_TRACE(bezier);
        const orrery::Path cone =
            mu::createCapsule(100, {0, 10}, {0, 100}, bezier, kNoDivisions, std::nullopt);
        expectPoint(cone.pointAt(0), {0, 0}, 1e-6);
        EXPECT_EQ(cone.verbAt(1), SkPath::kLine_Verb);
        const orrery::Rect bounds = cone.boundingRect();
        EXPECT_NEAR(bounds.position.x, 0, 1e-4);
        EXPECT_NEAR(bounds.size.x, 110, 1e-4);
    }
}

TEST(Capsule, CentreMovesEveryPoint) {
    for (const bool bezier : {true, false}) {
        SCOPED_TRACE(bezier);
        const Points plain = points(mu::createCapsule(100, {10, 20}, {0, 100}, bezier, {1, 1}, std::nullopt));
        const Points moved =
            points(mu::createCapsule(100, {10, 20}, {0, 100}, bezier, {1, 1}, num2<double>{20, 30}));
        ASSERT_EQ(plain.size(), moved.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE(i);
            expectPoint(moved[i], orrery::plus(plain[i], {20, 30}), 1e-4);
        }
    }
}

} // namespace

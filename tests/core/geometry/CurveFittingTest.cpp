#include "core/geometry/CurveFitting.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/VectorMath.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Points = std::vector<num2<double>>;
using orrery::test::expectPoint;

TEST(CurveFitting, CollinearEvenPointsFitInOneCurve) {
    for (const double error : {0.001, 1.0}) {
        SCOPED_TRACE(error);
        orrery::Path path;
        orrery::getPolyBezier(path, {{{0, 0}, {1, 0}, {2, 0}}, {0, 2}}, error, false, false, std::nullopt,
                              std::nullopt);
        EXPECT_EQ(orrery::test::verbs(path), (std::vector{SkPath::kMove_Verb, SkPath::kCubic_Verb}));
        expectPoint(path.pointAt(3), {2, 0});
    }
}

TEST(CurveFitting, TwoPointPieceIsStraightUnlessDefaultHandlesAreOn) {
    const struct {
        bool defaultHandles;
        num2<double> c1;
        num2<double> c2;
    } cases[] = {{false, {0, 0}, {3, 0}}, {true, {0, 1}, {3, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultHandles);
        std::vector<Bezier> out;
        orrery::fitCubic(out, {{0, 0}, {3, 0}}, {0, 1}, {0, 1}, 1.0, c.defaultHandles);
        ASSERT_EQ(out.size(), 1u);
        expectPoint(out[0].p0, {0, 0}, 1e-12);
        expectPoint(out[0].p1, c.c1, 1e-12);
        expectPoint(out[0].p2, c.c2, 1e-12);
        expectPoint(out[0].p3, {3, 0}, 1e-12);
    }
}

TEST(CurveFitting, NoPositiveErrorSplitsDownToPointPairs) {
    const Points points{{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}};
    for (const double error : {0.0, -1.0}) {
        SCOPED_TRACE(error);
        orrery::Path path;
        orrery::getPolyBezier(path, {points, {0, 4}}, error, false, false, std::nullopt, std::nullopt);
        ASSERT_EQ(path.verbCount(), 5);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(path.verbAt(i), SkPath::kCubic_Verb);
            expectPoint(path.pointAt(3 * i), points[static_cast<size_t>(i)]);
        }
    }
}

TEST(CurveFitting, BackwardHandleFallsBackOnItsOwnSide) {
    // The start tangent points away from the points, so its least-squares length is negative.
    const Points points{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    const std::vector<double> u = orrery::chordLengthParameterize(points);
    const auto [left, right] = orrery::computeHandleLengths(points, u, {0, -1}, {0, 1}, false);
    EXPECT_EQ(left, 0.0);
    EXPECT_GT(right, 0.01);
    const auto [defaultLeft, defaultRight] = orrery::computeHandleLengths(points, u, {0, -1}, {0, 1}, true);
    EXPECT_DOUBLE_EQ(defaultLeft, 1.0);
    EXPECT_DOUBLE_EQ(defaultRight, right);
}

TEST(CurveFitting, NewtonStepIsSkippedForSmallOrNegativeDenominators) {
    const struct {
        const char* name;
        Points controls;
        num2<double> point;
        double u;
        double expected;
    } cases[] = {
        {"straight line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {1.5, 0}, 0.4, 0.5},
        {"zero denominator", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {5, 5}, 0.3, 0.3},
        {"negative denominator", {{0, 0}, {0, 0}, {1, 0}, {1, 0}}, {10, 0}, 0.1, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(orrery::newtonRaphsonRootFind(c.controls, c.point, c.u), c.expected);
    }
}

TEST(CurveFitting, ContinuingAPathKeepsItsDirection) {
    const orrery::PointsAndBreaks input{{{0, 0}, {3, 0}}, {0, 1}};
    orrery::Path continued;
    continued.moveTo({-5, 0});
    continued.lineTo({0, 0});
    orrery::getPolyBezier(continued, input, 1.0, false, true, std::nullopt, num2<double>{0, 1});
    orrery::Path expected;
    expected.moveTo({-5, 0});
    expected.lineTo({0, 0});
    expected.cubicTo({0, 1}, {2, 0}, {3, 0});
    orrery::test::expectSamePath(continued, expected, 1e-6);

    orrery::Path fresh;
    orrery::getPolyBezier(fresh, input, 1.0, false, true, std::nullopt, num2<double>{0, 1});
    orrery::Path expectedFresh;
    expectedFresh.moveTo({0, 0});
    expectedFresh.cubicTo({1, 0}, {2, 0}, {3, 0});
    orrery::test::expectSamePath(fresh, expectedFresh, 1e-6);
}

class ClosedCurveFitting : public orrery::test::LogCaptureTest {};

TEST_F(ClosedCurveFitting, ClosesFromTheLastKeptBreakBackToTheFirstPointOutsideTheZone) {
    // A circle of radius 100 drawn clockwise from its top back to its top, a point every 5 degrees.
    Points points;
    for (int i = 0; i <= 72; ++i) {
        const double a = i * 5.0 * std::numbers::pi / 180.0;
        points.push_back({100 * std::sin(a), -100 * std::cos(a)});
    }
    std::vector<size_t> breaks;
    for (size_t i = 0; i <= 72; i += 6) {
        breaks.push_back(i);
    }
    orrery::Path path;
    orrery::getPolyBezier(path, {points, breaks}, 0.5, true, false, 20.0, std::nullopt);

    // Point 3 is the first 20 or more from the start; point 66 is the last break outside the zone.
    const num2<double> start = points[3];
    const num2<double> end = points[66];
    const std::vector<SkPath::Verb> verbs = orrery::test::verbs(path);
    ASSERT_GE(verbs.size(), 4u);
    EXPECT_EQ(verbs.front(), SkPath::kMove_Verb);
    EXPECT_EQ(verbs.back(), SkPath::kClose_Verb);
    for (size_t i = 1; i + 1 < verbs.size(); ++i) {
        EXPECT_EQ(verbs[i], SkPath::kCubic_Verb);
    }
    const int n = path.pointCount();
    expectPoint(path.pointAt(0), start, 1e-4);
    expectPoint(path.pointAt(n - 4), end, 1e-4);
    const num2<double> startTangent = orrery::normalised(orrery::minus(points[4], points[3]));
    const num2<double> endTangent = orrery::normalised(orrery::minus(points[66], points[65]));
    const double gap = orrery::length(orrery::minus(end, start));
    expectPoint(path.pointAt(n - 3), orrery::plus(end, orrery::scaled(endTangent, gap / 3)), 1e-4);
    expectPoint(path.pointAt(n - 2), orrery::minus(start, orrery::scaled(startTangent, gap / 3)), 1e-4);
    expectPoint(path.pointAt(n - 1), start, 1e-4);
    for (int i = 3; i < n - 3; i += 3) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(orrery::length(path.pointAt(i)), 100.0, 1e-3);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(ClosedCurveFitting, AStrokeInsideTheCloseZoneDrawsNothing) {
    orrery::Path path;
    path.moveTo({50, 50});
    const orrery::Path before = path;
    orrery::getPolyBezier(path, {{{0, 0}, {5, 0}, {5, 5}, {30, 30}}, {0, 3}}, 1.0, true, false, 20.0,
                          std::nullopt);
    orrery::test::expectSamePath(path, before);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "The whole path is contained within the Close Distance."));
}

// With a single kept break there are no two tangents to close with.
TEST_F(ClosedCurveFitting, BreakListsThatKeepOneBreakDrawNothing) {
    const Points points{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {1, 1}};
    const std::vector<std::vector<size_t>> breakLists{{0, 4}, {4, 0}, {0, 0, 4}};
    for (const auto& breaks : breakLists) {
        orrery::Path path;
        orrery::getPolyBezier(path, {points, breaks}, 1.0, true, false, std::nullopt, std::nullopt);
        EXPECT_TRUE(path.empty());
    }
}

} // namespace

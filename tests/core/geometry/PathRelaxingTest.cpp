#include "core/geometry/PathRelaxing.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<num2<double>>;
using orrery::test::expectSamePath;
using orrery::test::polyline;

TEST(PathRelaxing, PushesPointsApartUntilNothingMoves) {
    const struct {
        int iterations;
        Points expected;
    } cases[] = {
        {1, {{-0.5, 0}, {1.5, 0}}},
        // A separation of exactly the distance still pushes.
        {2, {{-1, 0}, {1.5, 0}}},
        {10, {{-1, 0}, {1.5, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iterations);
        orrery::Path path = polyline({{0, 0}, {1, 0}}, false);
        orrery::relaxPath(path, c.iterations, 2.0, 0.5);
        expectSamePath(path, polyline(c.expected, false));
    }
}

orrery::Path curveAndLine() {
    orrery::Path path;
    path.moveTo({0, 0});
    path.cubicTo({1, 1}, {2, 1}, {3, 0});
    path.moveTo({10, 10});
    path.lineTo({11, 10});
    return path;
}

TEST(PathRelaxing, RebuildsOnePolylineOfTheStoredPoints) {
    const struct {
        const char* name;
        orrery::Path path;
        orrery::Path expected;
    } cases[] = {
        {"repeated closing point dropped", polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true),
         polyline({{0, 0}, {10, 0}, {10, 10}}, true)},
        {"single point", polyline({{5, 5}}, false), polyline({{5, 5}}, false)},
        {"curves flattened into their controls", curveAndLine(),
         polyline({{0, 0}, {1, 1}, {2, 1}, {3, 0}, {10, 10}, {11, 10}}, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::Path path = c.path;
        orrery::relaxPath(path, 0, 0.5, 0.1);
        expectSamePath(path, c.expected);
        orrery::Path relaxed = c.path;
        orrery::relaxPath(relaxed, 3, 0.5, 0.1);
        expectSamePath(relaxed, c.expected);
    }
}

// Points one apart, with a radius of one: every inner point is pushed equally both ways, so in
// one pass only the ends move. Large paths relax every point from where the pass found it; small
// ones see the moves already made, so the first move runs on down the line.
TEST(PathRelaxing, LargePathsRelaxFromThePositionsAtTheStartOfEachPass) {
    const struct {
        size_t count;
        double second;
        double last;
    } cases[] = {{3000, 0.9, 2999.0}, {3001, 1.0, 3000.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Points points;
        for (size_t i = 0; i < c.count; ++i) {
            points.push_back({static_cast<double>(i), 0});
        }
        orrery::Path path = polyline(points, false);
        orrery::relaxPath(path, 1, 1.0, 0.1);
        ASSERT_EQ(path.pointCount(), static_cast<int>(c.count));
        EXPECT_NEAR(path.pointAt(0).x, -0.1, 1e-3);
        EXPECT_NEAR(path.pointAt(1).x, c.second, 1e-3);
        EXPECT_NEAR(path.pointAt(static_cast<int>(c.count) - 1).x, c.last, 1e-3);
    }
}

TEST(PathRelaxing, EmptyPathsStayEmpty) {
    orrery::Path path;
    orrery::relaxPath(path, 3, 1.0, 0.1);
    EXPECT_TRUE(path.empty());
    orrery::smoothPath(path, 3, 0.5);
    EXPECT_TRUE(path.empty());
}

TEST(PathRelaxing, SmoothingPullsEachContourTowardsItsNeighboursAndClosesIt) {
    orrery::Path twoTriangles = polyline({{0, 0}, {4, 0}, {4, 4}}, false);
    twoTriangles.append(polyline({{10, 0}, {14, 0}, {14, 4}}, true));
    orrery::Path halfway = polyline({{2, 1}, {3, 1}, {3, 2}}, true);
    halfway.append(polyline({{12, 1}, {13, 1}, {13, 2}}, true));
    const struct {
        const char* name;
        orrery::Path path;
        int iterations;
        double strength;
        orrery::Path expected;
    } cases[] = {
        {"no strength only closes", polyline({{0, 0}, {4, 0}, {4, 4}}, false), 3, 0.0,
         polyline({{0, 0}, {4, 0}, {4, 4}}, true)},
        {"full strength moves to the midpoints, wrapping round", polyline({{0, 0}, {4, 0}, {4, 4}}, false), 1,
         1.0, polyline({{4, 2}, {2, 2}, {2, 0}}, true)},
        {"every contour on its own", twoTriangles, 1, 0.5, halfway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::Path path = c.path;
        orrery::smoothPath(path, c.iterations, c.strength);
        expectSamePath(path, c.expected, 1e-6);
    }
}

} // namespace

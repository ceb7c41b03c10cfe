#include "core/geometry/PointFilters.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<num2<double>>;
using orrery::test::expectPoint;

void expectPoints(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(actual[i], expected[i], 1e-12);
    }
}

TEST(PointFilters, WithinDistanceIsStrict) {
    EXPECT_FALSE(orrery::isWithinDistance({0, 0}, {3, 4}, 5.0));
    EXPECT_TRUE(orrery::isWithinDistance({0, 0}, {3, 4}, 5.0001));
}

// Both filters at 1 (unit distance, one degree).
TEST(PointFilters, FiltersDropPointsButNeverGoBelowThree) {
    const auto distance = orrery::distanceFilter;
    const auto colinear = orrery::colinearFilter;
    const struct {
        const char* name;
        void (*filter)(Points&, float, bool);
        Points points;
        bool closed;
        Points expected;
    } cases[] = {
        {"distance: open run",
         distance,
         {{0, 0}, {0.5, 0}, {2, 0}, {2.4, 0}, {5, 0}},
         false,
         {{0, 0}, {2, 0}, {5, 0}}},
        {"distance: three points stay",
         distance,
         {{0, 0}, {0.1, 0}, {0.2, 0}},
         false,
         {{0, 0}, {0.1, 0}, {0.2, 0}}},
        {"distance: last point near the first goes, open or not",
         distance,
         {{0, 0}, {5, 0}, {5, 5}, {0.5, 0}},
         false,
         {{0, 0}, {5, 0}, {5, 5}}},
        // The scan stops short of the last point of an open list.
        {"distance: open list keeps its last point",
         distance,
         {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0.9}, {0, 1.5}},
         false,
         {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0.9}, {0, 1.5}}},
        {"distance: closed list drops the first point near the last",
         distance,
         {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0.9}, {0, 1.5}},
         true,
         {{5, 0}, {5, 5}, {0, 5}, {0, 0.9}}},
        {"colinear: three points stay", colinear, {{0, 0}, {1, 0}, {2, 0}}, false, {{0, 0}, {1, 0}, {2, 0}}},
        {"colinear: straight run",
         colinear,
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
         false,
         {{0, 0}, {2, 0}, {2, 1}}},
        {"colinear: spike tip", colinear, {{0, 0}, {2, 0}, {1, 0}, {1, 5}}, false, {{0, 0}, {1, 0}, {1, 5}}},
        {"colinear: a turn above the angle stays",
         colinear,
         {{0, 0}, {1, 0}, {2, 0.1}, {3, 0.2}},
         false,
         {{0, 0}, {1, 0}, {3, 0.2}}},
        {"colinear: closed list checks across the seam",
         colinear,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}},
         true,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Points points = c.points;
        c.filter(points, 1.0f, c.closed);
        expectPoints(points, c.expected);
    }
}

TEST(PointFilters, BezierPathOfAnOpenListRunsThroughTheJointsOrTheCorners) {
    const Points points{{0, 0}, {3, 0}, {3, 3}};
    const struct {
        double cornerAngle;
        num2<double> joint;
    } cases[] = {{0.0, {2.5, 0.5}}, {91.0, {3, 0}}, {89.0, {2.5, 0.5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cornerAngle);
        const orrery::Path path = orrery::pointsToBezierPath(points, false, c.cornerAngle);
        orrery::Path expected;
        expected.moveTo({0, 0});
        expected.cubicTo({1, 0}, {2, 0}, c.joint);
        expected.cubicTo({3, 1}, {3, 2}, {3, 3});
        orrery::test::expectSamePath(path, expected, 1e-6);
    }
}

TEST(PointFilters, BezierPathOfAClosedSquare) {
    const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Points repeated = square;
    repeated.push_back(square.front());
    const double third = 10.0 / 3.0;
    const std::vector<num2<double>> firstControls{{third, 0}, {10, third}, {10 - third, 10}, {0, 10 - third}};
    for (const Points& points : {square, repeated}) {
        SCOPED_TRACE(points.size());
        const orrery::Path smooth = orrery::pointsToBezierPath(points, true, 0.0);
        orrery::Path expected;
        expected.moveTo({third / 2, third / 2});
        expected.cubicTo(firstControls[0], {10 - third, 0}, {10 - third / 2, third / 2});
        expected.cubicTo(firstControls[1], {10, 10 - third}, {10 - third / 2, 10 - third / 2});
        expected.cubicTo(firstControls[2], {third, 10}, {third / 2, 10 - third / 2});
        expected.cubicTo(firstControls[3], {0, third}, {third / 2, third / 2});
        expected.close();
        orrery::test::expectSamePath(smooth, expected, 1e-5);

        const orrery::Path cornered = orrery::pointsToBezierPath(points, true, 91.0);
        const Points onCurve = {cornered.pointAt(0), cornered.pointAt(3), cornered.pointAt(6),
                                cornered.pointAt(9), cornered.pointAt(12)};
        expectPoints(onCurve, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    }
}

TEST(PointFilters, BezierPathOfShortLists) {
    EXPECT_TRUE(orrery::pointsToBezierPath({}, false, 0.0).empty());
    EXPECT_TRUE(orrery::pointsToBezierPath({{1, 1}}, true, 0.0).empty());
    EXPECT_TRUE(orrery::pointsToBezierPath({{1, 1}, {1, 1}}, true, 0.0).empty());
    orrery::Path line;
    line.moveTo({0, 0});
    line.lineTo({4, 2});
    orrery::test::expectSamePath(orrery::pointsToBezierPath({{0, 0}, {4, 2}, {0, 0}}, true, 30.0), line);
}

TEST(PointFilters, TriangleAreaIgnoresOrientation) {
    EXPECT_DOUBLE_EQ(orrery::areaTriangle({0, 0}, {2, 0}, {0, 2}), 2.0);
    EXPECT_DOUBLE_EQ(orrery::areaTriangle({0, 0}, {0, 2}, {2, 0}), 2.0);
}

} // namespace

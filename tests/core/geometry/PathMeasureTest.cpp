#include "core/geometry/PathMeasure.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

namespace {

using orrery::Path;
using orrery::PathMeasure;
using orrery::test::expectPoint;
using orrery::test::polyline;

TEST(PathMeasureTest, ClosedSquare) {
    PathMeasure m(polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    EXPECT_DOUBLE_EQ(m.length(), 400.0);
    expectPoint(m.pointAtPercent(0.125), {50, 0});
    expectPoint(m.pointAtPercent(1), {0, 0});
    expectPoint(m.pointAtPercent(0.875), {0, 50});
    EXPECT_NEAR(m.angleAtPercent(0.3), 90.0, 1e-9);
    EXPECT_NEAR(m.angleAtPercent(0.9), 270.0, 1e-9);
    EXPECT_EQ(m.angleAtPercent(0.1), 0.0);
    expectPoint(m.tangentAtPercent(0.6), {-1, 0}, 1e-12);
    // The automatic closing line is the fourth segment, produced by step 4 of the walk.
    const auto [segment, t] = m.segmentAtPercent(0.9);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->verbIndex, 4);
    EXPECT_EQ(segment->degree, 1);
    EXPECT_NEAR(t, 0.6, 1e-9);
    EXPECT_NEAR(segment->startPercent, 0.75, 1e-12);
    EXPECT_NEAR(segment->endPercent, 1.0, 1e-12);

    PathMeasure open(polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false));
    EXPECT_DOUBLE_EQ(open.length(), 300.0);
    expectPoint(open.pointAtPercent(1), {0, 100});
}

TEST(PathMeasureTest, ClosingLineOnlyWhereTheContourEndsAwayFromItsStart) {
    // Either way the first contour ends in a line back to its start at step 3, so the second
    // contour's line is step 6: a contour that already returns to its start gets no extra
    // zero-length closing line.
    struct Case {
        const char* name;
        std::vector<num2<double>> first;
    };
    const Case cases[] = {
        {"returns to its start", {{0, 0}, {100, 0}, {100, 100}, {0, 0}}},
        {"closed by the close verb", {{0, 0}, {100, 0}, {100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path p = polyline(c.first, true);
        p.append(polyline({{0, 200}, {100, 200}}, false));
        PathMeasure m(p);
        EXPECT_NEAR(m.length(), 300.0 + 100.0 * std::sqrt(2.0), 1e-3);
        const auto [closing, tc] = m.segmentAtPercent(0.7);
        ASSERT_NE(closing, nullptr);
        EXPECT_EQ(closing->verbIndex, 3);
        const auto [second, ts] = m.segmentAtPercent(0.99);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->verbIndex, 6);
        EXPECT_NEAR(second->startPercent, (200.0 + 100.0 * std::sqrt(2.0)) / m.length(), 1e-6);
    }
}

TEST(PathMeasureTest, PercentsAreClamped) {
    PathMeasure m(polyline({{3, 4}, {13, 4}}, false));
    expectPoint(m.pointAtPercent(-0.5), {3, 4}, 0);
    expectPoint(m.pointAtPercent(0), {3, 4}, 0);
    expectPoint(m.pointAtPercent(7), {13, 4}, 0);
    expectPoint(m.pointAtPercent(1), {13, 4}, 0);
    EXPECT_EQ(m.segmentAtPercent(0.5).first->verbIndex, 1);
}

TEST(PathMeasureTest, ContoursFollowOneAnother) {
    Path two = polyline({{0, 0}, {100, 0}}, false);
    two.append(polyline({{0, 50}, {300, 50}}, false));
    PathMeasure m(two);
    EXPECT_DOUBLE_EQ(m.length(), 400.0);
    expectPoint(m.pointAtPercent(0.25), {100, 0});
    expectPoint(m.pointAtPercent(0.2500001), {0, 50}, 0.01);
    expectPoint(m.pointAtPercent(0.625), {150, 50});
}

TEST(PathMeasureTest, AnglesStayInRange) {
    PathMeasure down(polyline({{0, 0}, {10, -10}}, false));
    EXPECT_NEAR(down.angleAtPercent(0.5), 315.0, 1e-9);
    // A hair below 0 rounds to 360 and answers 0.
    PathMeasure flat(polyline({{0, 0}, {1e20, -1}}, false));
    EXPECT_EQ(flat.angleAtPercent(0.5), 0.0);
}

TEST(PathMeasureTest, PercentAtLength) {
    PathMeasure m(polyline({{0, 0}, {50, 0}}, false));
    EXPECT_EQ(m.percentAtLength(0), 0.0);
    EXPECT_EQ(m.percentAtLength(-3), 0.0);
    EXPECT_DOUBLE_EQ(m.percentAtLength(25), 0.5);
    EXPECT_EQ(m.percentAtLength(100), 1.0);
    PathMeasure empty{Path()};
    EXPECT_EQ(empty.percentAtLength(10), 0.0);
}

TEST(PathMeasureTest, NothingToMeasure) {
    Path conicOnly;
    conicOnly.path.moveTo(0, 0);
    conicOnly.path.conicTo(10, 0, 10, 10, 0.7f);
    for (const Path& p : {Path(), conicOnly}) {
        PathMeasure m(p);
        EXPECT_EQ(m.length(), 0.0);
        expectPoint(m.pointAtPercent(0.5), {0, 0}, 0);
        expectPoint(m.tangentAtPercent(0.5), {1, 0}, 0);
        EXPECT_EQ(m.angleAtPercent(0.5), 0.0);
        EXPECT_EQ(m.segmentAtPercent(0.5).first, nullptr);
        const PathMeasure::ClosestPointInfo info = m.findClosestPoint({3, 3}, 0);
        expectPoint(info.point, {0, 0}, 0);
        expectPoint(info.normal, {0, 0}, 0);
        expectPoint(info.tangent, {0, 0}, 0);
        EXPECT_EQ(info.percent, 0.0);
    }

    Path dot;
    dot.moveTo({2, 2});
    dot.cubicTo({2, 2}, {2, 2}, {2, 2});
    dot.lineTo({2, 2});
    PathMeasure m(dot);
    EXPECT_EQ(m.length(), 0.0);
    const auto [segment, t] = m.segmentAtPercent(0);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->degree, 3);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(m.findClosestPoint({5, 5}, 0).percent, 0.0);
}

TEST(PathMeasureTest, CurvedSegments) {
    Path p;
    p.moveTo({0, 0});
    p.quadTo({50, 100}, {100, 0});
    p.cubicTo({150, -100}, {150, 100}, {200, 0});
    PathMeasure m(p);
    const auto [quad, tq] = m.segmentAtPercent(0.1);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->degree, 2);
    EXPECT_EQ(quad->verbIndex, 1);
    const auto [cubic, tc] = m.segmentAtPercent(0.9);
    ASSERT_NE(cubic, nullptr);
    EXPECT_EQ(cubic->degree, 3);
    EXPECT_EQ(cubic->verbIndex, 2);
    // The percent scale and the segment lengths come from two measures of the same curves.
    EXPECT_NEAR(cubic->endPercent, 1.0, 1e-3);
    // Equal steps in percent are equal steps in arc length (the last one absorbs the difference
    // between the two measures).
    num2<double> previous = m.pointAtPercent(0);
    const double step = m.length() / 100.0;
    for (int i = 1; i < 100; ++i) {
        const num2<double> next = m.pointAtPercent(i / 100.0);
        EXPECT_NEAR(std::hypot(next.x - previous.x, next.y - previous.y), step, step * 0.01) << i;
        previous = next;
    }

    const nlohmann::json cmds = {{0, 0, 0}, {2, 50, 100, 100, 0}, {4, 150, -100, 150, 100, 200, 0}};
    const nlohmann::json results =
        orrery::test::skref({{{"op", "geometry.measure"}, {"path", {{"cmds", cmds}}}}});
    ASSERT_EQ(results.size(), 1u);
    const double skiaLength = results[0]["length"];
    EXPECT_NEAR(m.length(), skiaLength, skiaLength * 1e-3);
}

TEST(PathMeasureTest, LengthAndSegmentsAgreeAroundConics) {
    // The arc adds a line and a conic; the conic is not measured, and the line after it
    // starts at the conic's end in the total as in the segment list.
    Path p;
    p.moveTo({0, 0});
    p.arcTo({20, 0}, {20, 10}, 5);
    p.lineTo({20, 30});
    PathMeasure m(p);
    EXPECT_NEAR(m.length(), 15.0 + 25.0, 1e-4);
    const auto [last, t] = m.segmentAtPercent(1);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->startPercent, 15.0 / 40.0, 1e-6);
    EXPECT_NEAR(last->endPercent, 1.0, 1e-6);
    expectPoint(m.pointAtPercent(0.5), {20, 10});
    expectPoint(m.pointAtPercent(1), {20, 30});
}

TEST(PathMeasureTest, FindClosestPoint) {
    PathMeasure square(polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    const auto info = square.findClosestPoint({50, -10}, 0);
    expectPoint(info.point, {50, 0});
    expectPoint(info.tangent, {1, 0});
    expectPoint(info.normal, {0, -1});
    EXPECT_NEAR(info.percent, 0.125, 1e-6);

    // Equidistant from the first and the second side: the earlier segment wins.
    const auto corner = square.findClosestPoint({110, -10}, 0);
    EXPECT_NEAR(corner.percent, 0.25, 1e-6);
    EXPECT_NEAR(corner.tangent.x, 1.0, 1e-9);

    // Segments that start before minPercent are skipped.
    const auto later = square.findClosestPoint({50, -10}, 0.5);
    EXPECT_GE(later.percent, 0.5);
    const auto none = square.findClosestPoint({50, -10}, 2.0);
    expectPoint(none.point, {0, 0}, 0);
    EXPECT_EQ(none.percent, 0.0);
}

} // namespace

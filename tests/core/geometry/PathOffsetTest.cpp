#include "core/geometry/PathOffset.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using orrery::test::points;
using orrery::test::square;

int contourCount(const orrery::Path& path) {
    int count = 0;
    orrery::visitContours(path, [&count](orrery::Path&&) { ++count; });
    return count;
}

// Distance from p to the square [0, 100] x [0, 100], for points outside it.
double distanceToSquare(const num2<double>& p) {
    const double dx = std::max({-p.x, 0.0, p.x - 100});
    const double dy = std::max({-p.y, 0.0, p.y - 100});
    return std::hypot(dx, dy);
}

void expectBounds(const orrery::Path& path, double left, double top, double side) {
    const orrery::Rect bounds = path.boundingRect();
    EXPECT_NEAR(bounds.position.x, left, 1e-3);
    EXPECT_NEAR(bounds.position.y, top, 1e-3);
    EXPECT_NEAR(bounds.size.x, side, 1e-3);
    EXPECT_NEAR(bounds.size.y, side, 1e-3);
}

TEST(PathOffset, SquareJoinsCutCornersOffSquare) {
    const orrery::Path grown = orrery::offsetPath(square(0, 0, 100), 10, false, false);
    EXPECT_EQ(contourCount(grown), 1);
    expectBounds(grown, -10, -10, 120);
    // The cut runs across the corner at the offset distance from it.
    EXPECT_TRUE(grown.contains({-6, -6}));
    EXPECT_FALSE(grown.contains({-8, -8}));
    EXPECT_TRUE(grown.contains({-9, 50}));
}

TEST(PathOffset, RoundJoinsKeepTheDistanceRoundTheCorners) {
    const orrery::Path grown = orrery::offsetPath(square(0, 0, 100), 10, true, false);
    expectBounds(grown, -10, -10, 120);
    const std::vector<num2<double>> outline = points(grown);
    EXPECT_GT(outline.size(), 8u);
    for (const num2<double>& p : outline) {
        EXPECT_NEAR(distanceToSquare(p), 10.0, 0.01);
    }
}

TEST(PathOffset, NegativeDistanceShrinks) {
    const orrery::Path shrunk = orrery::offsetPath(square(0, 0, 100), -10, true, false);
    expectBounds(shrunk, 10, 10, 80);
    EXPECT_EQ(shrunk.pointCount(), 4);
}

TEST(PathOffset, OverlappingContoursMergeUnlessOffsetOneByOne) {
    orrery::Path circles;
    circles.addEllipse({0, 0}, {10, 10}, false);
    circles.addEllipse({15, 0}, {10, 10}, false);
    EXPECT_EQ(contourCount(orrery::offsetPath(circles, 2, true, false)), 1);
    EXPECT_EQ(contourCount(orrery::offsetPath(circles, 2, true, true)), 2);
}

TEST(PathOffset, OpenContoursFollowUnchanged) {
    orrery::Path path = square(0, 0, 100);
    const orrery::Path open = orrery::test::polyline({{0, 200}, {50, 200}, {50, 250}}, false);
    path.append(open);
    path.setFillRule(SkPathFillType::kEvenOdd);
    const orrery::Path result = orrery::offsetPath(path, 10, false, false);
    EXPECT_EQ(result.fillRule(), SkPathFillType::kEvenOdd);
    std::vector<orrery::Path> contours;
    orrery::visitContours(result, [&contours](orrery::Path&& c) { contours.push_back(std::move(c)); });
    ASSERT_EQ(contours.size(), 2u);
    expectBounds(contours[0], -10, -10, 120);
    orrery::test::expectSamePath(contours[1], open);
}

TEST(PathOffset, CoordinatesPassAsWholeThousandths) {
    orrery::Path path;
    path.addRect(-1.2347, 2.0009, 10.5, 20.5);
    const orrery::Rect bounds = orrery::offsetPath(path, 0, false, false).boundingRect();
    EXPECT_NEAR(bounds.position.x, -1.234, 1e-6);
    EXPECT_NEAR(bounds.position.y, 2.0, 1e-6);
}

TEST(PathOffset, EmptySourceGivesEmptyResult) {
    EXPECT_TRUE(orrery::offsetPath(orrery::Path(), 10, true, false).empty());
    EXPECT_TRUE(orrery::offsetPath(orrery::Path(), 10, true, true).empty());
}

} // namespace

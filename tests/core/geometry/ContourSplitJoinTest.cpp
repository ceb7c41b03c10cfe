#include "core/geometry/ContourSplitJoin.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::expectSamePath;
using orrery::test::polyline;

void expectInfo(const orrery::ClosestInfo& actual, int contour, int verb, int verbInContour) {
    EXPECT_EQ(actual.contour, contour);
    EXPECT_EQ(actual.verb, verb);
    EXPECT_EQ(actual.verbInContour, verbInContour);
}

orrery::Path squareContour(double x) {
    return polyline({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}, true);
}

TEST(ContourSplitJoin, ClosestCommandCountsTheImplicitClosingLine) {
    orrery::Path path = squareContour(0);
    path.append(polyline({{20, 0}, {30, 0}}, false));
    orrery::Path curves;
    curves.moveTo({0, 0});
    curves.quadTo({5, 5}, {10, 0});
    curves.cubicTo({12, 5}, {14, 5}, {20, 0});
    const struct {
        const char* name;
        const orrery::Path& path;
        SkPoint point;
        int contour;
        int verb;
        int verbInContour;
    } cases[] = {
        {"line end", path, {9, 1}, 0, 1, 1},
        {"last explicit line", path, {1, 9}, 0, 3, 3},
        {"move beats the closing line that ends on it", path, {0.5, 0.5}, 0, 0, 0},
        {"second contour, counted after the close", path, {29, 1}, 1, 7, 1},
        {"quad control", curves, {5, 4}, 0, 1, 1},
        {"cubic control", curves, {14, 4}, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectInfo(orrery::getClosestPointIndex(c.path.path, c.point), c.contour, c.verb, c.verbInContour);
    }
    expectInfo(orrery::getClosestPointIndex(SkPath(), {0, 0}), -1, -1, -1);
}

TEST(ContourSplitJoin, SplittingCutsAContourAlongTheChord) {
    orrery::Path square = squareContour(0);
    const orrery::Path other = polyline({{50, 50}, {60, 50}}, false);
    square.append(other);
    orrery::reshapeSkPath(square.path, {0, 1, 1}, {0, 3, 3});
    orrery::Path expected = polyline({{0, 0}, {10, 0}, {0, 10}, {0, 0}}, true);
    expected.append(polyline({{10, 0}, {10, 10}, {0, 10}, {10, 0}}, true));
    expected.append(other);
    expectSamePath(square, expected);
}

TEST(ContourSplitJoin, SplittingFromTheStartPoint) {
    orrery::Path square = squareContour(0);
    orrery::splitContours(square.path, {0, 0, 0}, {0, 2, 2});
    orrery::Path expected = polyline({{10, 10}, {0, 10}, {0, 0}}, true);
    expected.append(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true));
    expectSamePath(square, expected);
}

TEST(ContourSplitJoin, JoiningRunsFromTheFirstSelectionToTheSecond) {
    const orrery::Path middle = polyline({{100, 100}, {110, 100}}, false);
    orrery::Path open = polyline({{0, 0}, {10, 0}, {10, 10}}, false);
    open.append(middle);
    open.append(polyline({{20, 0}, {30, 0}}, false));
    orrery::reshapeSkPath(open.path, {0, 2, 2}, {2, 6, 0});
    orrery::Path expected = polyline({{0, 0}, {10, 0}, {10, 10}, {20, 0}, {30, 0}}, false);
    expected.append(middle);
    expectSamePath(open, expected);

    orrery::Path closed = squareContour(0);
    closed.append(squareContour(20));
    orrery::joinContours(closed.path, {0, 2, 2}, {1, 7, 1});
    expectSamePath(
        closed,
        polyline(
            {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {30, 0}, {30, 10}, {20, 10}, {20, 0}, {30, 0}},
            false));
}

TEST(ContourSplitJoin, RotatingStartsAtTheEndOfTheCommand) {
    const orrery::Path square = squareContour(0);
    const struct {
        unsigned index;
        orrery::Path expected;
    } cases[] = {
        {0, square},
        {2, polyline({{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}, true)},
        {4, square},
        {7, square},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        expectSamePath(orrery::Path(orrery::rotateContour(square.path, c.index)), c.expected);
    }
}

} // namespace

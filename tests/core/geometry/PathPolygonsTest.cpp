#include "core/geometry/PathPolygons.h"
#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/PathContains.h"

#include <gtest/gtest.h>

namespace {

using orrery::Path;
using orrery::test::expectPoint;
using orrery::test::polyline;

Path square(double x, double y, double size, bool reversed) {
    std::vector<num2<double>> pts{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    if (reversed) {
        std::reverse(pts.begin(), pts.end());
    }
    return polyline(pts, true);
}

TEST(PathPolygonsTest, SubpathPolys) {
    const auto closed = square(0, 0, 10, false).toSubpathPolys();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].closed);
    ASSERT_EQ(closed[0].points.size(), 5u);
    expectPoint(closed[0].points[4], {0, 0}, 0);

    const auto explicitEnd = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true).toSubpathPolys();
    ASSERT_EQ(explicitEnd.size(), 1u);
    EXPECT_EQ(explicitEnd[0].points.size(), 5u);

    Path loneMove;
    loneMove.moveTo({50, 50});
    loneMove.append(polyline({{0, 0}, {1, 0}}, false));
    const auto open = loneMove.toSubpathPolys();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_FALSE(open[0].closed);
    EXPECT_EQ(open[0].points.size(), 2u);

    Path arc;
    arc.moveTo({0, 0});
    arc.arcTo({20, 0}, {20, 10}, 5);
    const auto lead = arc.toSubpathPolygons();
    ASSERT_EQ(lead.size(), 1u);
    ASSERT_EQ(lead[0].size(), 2u);
    expectPoint(lead[0][1], {15, 0});

    // Curves are flattened after their start point, ending on their end point.
    Path bump;
    bump.moveTo({0, 0});
    bump.cubicTo({0, 50}, {100, 50}, {100, 0});
    bump.quadTo({50, -50}, {0, 0});
    const auto flat = bump.toSubpathPolygons();
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_GT(flat[0].size(), 10u);
    expectPoint(flat[0].front(), {0, 0}, 0);
    expectPoint(flat[0].back(), {0, 0}, 0);

    EXPECT_TRUE(Path().toSubpathPolys().empty());
}

TEST(PathPolygonsTest, FillPolygonsChainOverlappingContours) {
    const Path line = polyline({{0, 0}, {5, 5}}, false);
    const auto single = line.toFillPolygons(true);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].size(), 2u);

    Path apart = square(0, 0, 10, false);
    apart.append(square(20, 0, 10, false));
    EXPECT_EQ(apart.toFillPolygons(true).size(), 2u);

    Path holed = square(0, 0, 10, false);
    holed.append(square(3, 3, 4, true));
    const auto rings = holed.toFillPolygons(true);
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_EQ(rings[0].size(), 11u);
    expectPoint(rings[0][5], {3, 7}, 0);
    expectPoint(rings[0][10], {0, 0}, 0);
    EXPECT_EQ(holed.toFillPolygons(false)[0].size(), 10u);

    // A chain: the first square meets the second, the second meets the third.
    Path chain = square(0, 0, 10, false);
    chain.append(square(8, 0, 10, false));
    chain.append(square(16, 0, 10, false));
    chain.append(square(100, 0, 10, false));
    const auto chained = chain.toFillPolygons(false);
    ASSERT_EQ(chained.size(), 2u);
    EXPECT_EQ(chained[0].size(), 15u);
}

// Only contours of at least 3 points gather groups; shorter ones join a group whose box they
// overlap, and a box without width or height overlaps nothing, so such a contour is dropped.
TEST(PathPolygonsTest, FillPolygonGroupsAreOwnedByContoursOfThreePointsOrMore) {
    const auto join = [](std::initializer_list<Path> parts) {
        Path out;
        for (const Path& part : parts) {
            out.append(part);
        }
        return out;
    };
    struct Case {
        const char* name;
        Path path;
        std::vector<size_t> ringSizes;
    };
    const Case cases[] = {
        {"line inside a square joins its ring",
         join({square(0, 0, 10, false), polyline({{2, 2}, {5, 5}}, false)}),
         {7}},
        {"line apart from the square is dropped",
         join({square(0, 0, 10, false), polyline({{20, 20}, {25, 25}}, false)}),
         {5}},
        {"vertical line across the square is dropped",
         join({square(0, 0, 10, false), polyline({{5, -5}, {5, 15}}, false)}),
         {5}},
        {"squares touching at an edge stay apart",
         join({square(0, 0, 10, false), square(10, 0, 10, false)}),
         {5, 5}},
        {"two crossing lines own no ring",
         join({polyline({{0, 0}, {10, 10}}, false), polyline({{0, 10}, {10, 0}}, false)}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<size_t> sizes;
        for (const auto& ring : c.path.toFillPolygons(false)) {
            sizes.push_back(ring.size());
        }
        EXPECT_EQ(sizes, c.ringSizes);
    }
}

TEST(PathPolygonsTest, FastArea) {
    Path against = square(0, 0, 10, false);
    against.append(square(3, 3, 4, true));
    EXPECT_DOUBLE_EQ(against.fastArea(), 84.0);
    Path alike = square(0, 0, 10, false);
    alike.append(square(3, 3, 4, false));
    EXPECT_DOUBLE_EQ(alike.fastArea(), 116.0);
    EXPECT_EQ(Path().fastArea(), 0.0);
    EXPECT_DOUBLE_EQ(square(0, 0, 10, true).fastArea(), 100.0);
}

TEST(PathPolygonsTest, FindLoops) {
    Path p = polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    p.append(polyline({{20, 0}, {30, 0}}, false));
    EXPECT_EQ(orrery::findLoops(p), (std::vector<std::pair<int, int>>{{0, 3}}));

    Path two = square(0, 0, 1, false);
    two.append(square(5, 5, 1, false));
    EXPECT_EQ(orrery::findLoops(two), (std::vector<std::pair<int, int>>{{0, 4}, {4, 8}}));

    Path empty;
    empty.moveTo({1, 1});
    empty.close();
    EXPECT_TRUE(orrery::findLoops(empty).empty());
}

TEST(PathPolygonsTest, TransformPoints) {
    std::vector<num2<double>> pts{{1, 2}, {0.1, 0}};
    orrery::transform(pts, SkMatrix::I());
    EXPECT_EQ(pts[1].x, static_cast<double>(0.1f));
    orrery::transform(pts, SkMatrix::Translate(10, 20));
    expectPoint(pts[0], {11, 22}, 0);
}

TEST(PathPolygonsTest, PathContains) {
    const Path box = square(0, 0, 100, false);
    struct Case {
        const char* name;
        double spacing;
        num2<double> point;
        bool inside;
    };
    const Case cases[] = {
        {"centre, resampled", 30, {50, 50}, true}, {"beside, resampled", 30, {150, 50}, false},
        {"centre, as given", 0, {50, 50}, true},   {"outside every box", 0, {-5, 50}, false},
        {"near the corner", 0, {99, 99.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orrery::PathContains(box, c.spacing).contains(c.point), c.inside);
    }

    const orrery::PathContains unchanged(box, 0);
    EXPECT_EQ(unchanged.path.verbCount(), box.verbCount());

    Path triangle = polyline({{0, 0}, {100, 0}, {0, 100}}, true);
    const orrery::PathContains tri(triangle, 5);
    EXPECT_TRUE(tri.contains({20, 20}));
    EXPECT_FALSE(tri.contains({70, 70}));

    Path holed = square(0, 0, 100, false);
    holed.append(square(40, 40, 20, true));
    const orrery::PathContains ring(holed, 10);
    EXPECT_TRUE(ring.contains({20, 20}));
    EXPECT_FALSE(ring.contains({50, 50}));
}

TEST(PathPolygonsTest, ResampledContoursAreEvenlySpaced) {
    // A 90-unit closed contour at spacing 30 becomes points 0, 45 and 90 along it.
    const Path tri = polyline({{0, 0}, {30, 0}, {30, 30}, {0, 0}}, true);
    const Path line = polyline({{0, 0}, {90, 0}}, false);
    const orrery::PathContains index(line, 30);
    ASSERT_EQ(index.path.pointCount(), 3);
    expectPoint(index.path.pointAt(1), {45, 0});
    expectPoint(index.path.pointAt(2), {90, 0});
    const orrery::PathContains ring(square(0, 0, 22.5, false), 30);
    EXPECT_FALSE(ring.path.isClosed());
    ASSERT_EQ(ring.path.pointCount(), 3);
    expectPoint(ring.path.pointAt(0), {0, 0});
    expectPoint(ring.path.pointAt(1), {22.5, 22.5});
    expectPoint(ring.path.pointAt(2), {0, 0});
    EXPECT_GT(orrery::PathContains(tri, 5).path.pointCount(), 10);
}

} // namespace

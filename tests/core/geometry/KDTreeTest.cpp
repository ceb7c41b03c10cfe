#include "core/geometry/KDTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace {

using Point = std::vector<double>;

double dist2(const Point& a, const Point& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

TEST(KDTree, NodesComeBeforeTheirSubtrees) {
    KDTree tree({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The root is the element at 4 / 2 after sorting on x; its right subtree holds (3, 0).
    const std::vector<size_t> all = tree.neighborhood_indices({1.5, 0}, 10);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.front(), 2u);
    EXPECT_EQ(all.back(), 3u);
    EXPECT_EQ(tree.neighborhood_points({1.5, 0}, 10).front(), (Point{2, 0}));
}

TEST(KDTree, NearestQueries) {
    KDTree tree({{0, 0}, {10, 0}, {0, 10}, {10, 10}, {5, 5}, {5, 5}});
    struct Case {
        Point query;
        size_t index;
    };
    const Case cases[] = {
        {{-1, -1}, 0}, {{9, 1}, 1}, {{1, 11}, 2}, {{12, 12}, 3}, {{10, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.query[0] << "," << c.query[1]);
        EXPECT_EQ(tree.nearest_index(c.query), c.index);
        const auto [point, index] = tree.nearest_pointIndex(c.query);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(tree.nearest_point(c.query), point);
    }
    // Two equal points: whichever the search meets first, both are at distance 0.
    const size_t twin = tree.nearest_index({5, 5});
    EXPECT_TRUE(twin == 4 || twin == 5);
}

TEST(KDTree, RadiusIsInclusiveAtVisitedNodes) {
    KDTree tree({{0, 0}, {3, 4}});
    EXPECT_TRUE(tree.has_neighborhood({0, 0}, 5));
    const std::vector<size_t> indices = tree.neighborhood_indices({0, 0}, 5);
    EXPECT_EQ(std::set<size_t>(indices.begin(), indices.end()), (std::set<size_t>{0, 1}));
    EXPECT_EQ(tree.neighborhood_indices({0, 0}, 4.999), std::vector<size_t>{0});
    EXPECT_FALSE(tree.has_neighborhood({-3, -3}, 4));

    // A far side exactly the radius away along the splitting axis is not searched: of two equal
    // points at the radius only the root is reported.
    KDTree twins({{2, 0}, {2, 0}});
    EXPECT_EQ(twins.neighborhood({4, 0}, 2).size(), 1u);
    EXPECT_TRUE(twins.has_neighborhood({4, 0}, 2));
}

TEST(KDTree, EmptyAndSingleTrees) {
    KDTree empty({});
    EXPECT_TRUE(empty.nearest_point({1, 2}).empty());
    EXPECT_TRUE(empty.neighborhood({1, 2}, 100).empty());
    EXPECT_FALSE(empty.has_neighborhood({1, 2}, 100));

    KDTree single({{4, -2}});
    for (const Point& q : {Point{4, -2}, Point{-100, 50}, Point{1e9, 1e9}}) {
        EXPECT_EQ(single.nearest_point(q), (Point{4, -2}));
        EXPECT_EQ(single.nearest_index(q), 0u);
    }
}

TEST(KDTree, ShortQueriesThrowOutOfRange) {
    KDTree tree({{0, 0, 0}, {1, 1, 1}});
    EXPECT_THROW(tree.nearest_point({1}), std::out_of_range);
    EXPECT_THROW(tree.neighborhood({1}, 2), std::out_of_range);
    KDNode node({1.0, 2.0}, 7, nullptr, nullptr);
    EXPECT_EQ(node.coord(1), 2.0);
    EXPECT_THROW(node.coord(2), std::out_of_range);
    EXPECT_TRUE(static_cast<bool>(node));
    EXPECT_FALSE(static_cast<bool>(KDNode()));
    EXPECT_EQ(static_cast<size_t>(node), 7u);
}

TEST(KDTree, AgreesWithBruteForceIn3D) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    std::vector<Point> points(300);
    for (Point& p : points)
        p = {coordinate(random), coordinate(random), coordinate(random)};
    KDTree tree(points);
    for (int q = 0; q < 50; ++q) {
        const Point query{coordinate(random), coordinate(random), coordinate(random)};
        SCOPED_TRACE(q);
        double best = 1e300;
        for (const Point& p : points)
            best = std::min(best, dist2(p, query));
        EXPECT_EQ(dist2(tree.nearest_point(query), query), best);

        const double radius = 12.5;
        std::set<size_t> expected;
        for (size_t i = 0; i < points.size(); ++i)
            if (dist2(points[i], query) <= radius * radius)
                expected.insert(i);
        const std::vector<size_t> found = tree.neighborhood_indices(query, radius);
        EXPECT_EQ(found.size(), expected.size());
        EXPECT_EQ(std::set<size_t>(found.begin(), found.end()), expected);
        EXPECT_EQ(tree.has_neighborhood(query, radius), !expected.empty());
        const std::vector<Point> foundPoints = tree.neighborhood_points(query, radius);
        ASSERT_EQ(foundPoints.size(), found.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(foundPoints[i], points[found[i]]);
    }
}

} // namespace

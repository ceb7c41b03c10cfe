#include "core/util/SeededShuffle.h"
#include "tests/core/nodes/distributions/DistributionTestSupport.h"

#include <numeric>

namespace orrery::test {
namespace {

class ReorderDistributionTest : public DistributionTest {
protected:
    // A custom distribution holding the set, connected into the node's "input".
    NodeBase* fed(const std::string& type, const PointData& points) {
        NodeBase* source = distribution("customDistribution", {{"input", Var(points)}});
        NodeBase* node = add(type);
        connect(source, "id", node, "input");
        return node;
    }

    static PointData onX(std::initializer_list<double> xs) {
        PointData points;
        for (double x : xs)
            points.positions.push_back({x, 0});
        return points;
    }
};

std::vector<double> xsOf(const PointData& points) {
    std::vector<double> xs;
    for (const auto& p : points.positions)
        xs.push_back(p.x);
    return xs;
}

TEST(SeededShuffle, TenItemsForTheSeedsOfScenes) {
    const struct {
        int seed;
        std::vector<int> order;
    } cases[] = {
        {0, {9, 5, 8, 4, 2, 7, 6, 0, 3, 1}},
        {-1, {2, 5, 3, 9, 8, 6, 0, 1, 4, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        std::vector<int> order(10);
        std::iota(order.begin(), order.end(), 0);
        seededShuffle(order, c.seed);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(ReorderDistributionTest, CustomPassesTheSetOnWhole) {
    PointData points = onX({1, 2});
    points.rotationLines = {{{0, 0}, {0, 1}}};
    points.timeOffsets = {4, 5};
    points.useRotations = true;
    points.fitMode = 2;
    NodeBase* circle = distribution("circleDistribution", {{"count", Var(3)}});
    NodeBase* custom = add("customDistribution");
    connect(circle, "out", custom, "input");
    EXPECT_EQ(pointsOf(custom).positions, pointsOf(circle).positions);
    const PointData passed = pointsOf(distribution("customDistribution", {{"input", Var(points)}}));
    EXPECT_EQ(passed, points);
    EXPECT_EQ(passed.timeOffsets, points.timeOffsets);
    EXPECT_TRUE(passed.useRotations);
    EXPECT_EQ(passed.fitMode, 2);
}

TEST_F(ReorderDistributionTest, SortOrders) {
    const auto onY = [](std::initializer_list<double> ys) {
        PointData points;
        for (double y : ys)
            points.positions.push_back({double(points.positions.size()), y});
        return points;
    };
    PointData square;
    square.positions = {{-1, -1}, {1, -1}, {0, 0}, {1, 1}, {-1, 1}};
    const struct {
        const char* name;
        PointData input;
        short mode;
        bool reverse;
        int offset;
        std::vector<num2<double>> output;
    } cases[] = {
        {"by x", onX({3, 1, 2}), 0, false, 0, {{1, 0}, {2, 0}, {3, 0}}},
        {"by y downwards", onY({3, 1, 2}), 1, false, 0, {{0, 3}, {2, 2}, {1, 1}}},
        {"negative modes sort by y", onY({1, 3}), -4, false, 0, {{1, 3}, {0, 1}}},
        {"centre first, equal distances keep their order",
         square,
         2,
         false,
         0,
         {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        {"from the origin without a target", onX({5, -1, 3}), 3, false, 0, {{-1, 0}, {3, 0}, {5, 0}}},
        {"equal keys keep their order", onX({2, 2, 2}), 1, false, 0, {{2, 0}, {2, 0}, {2, 0}}},
        {"reversed then offset", onX({0, 1, 2, 3}), 0, true, 1, {{0, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {"negative offset", onX({0, 1, 2}), 0, false, -1, {{2, 0}, {0, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* sort = fed("sortDistribution", c.input);
        sort->setAttr("mode", Var(c.mode));
        sort->setAttr("reverse", Var(c.reverse));
        sort->setAttr("offset", Var(c.offset));
        expectPositions(pointsOf(sort).positions, c.output);
    }
}

TEST_F(ReorderDistributionTest, SortedPointsTakeTheirOwnRecords) {
    PointData points = onX({3, 1, 2});
    points.rotationLines = {{{0, 0}, {0, 3}}, {{0, 0}, {0, 1}}};
    points.sizes = {{3, 3}};
    points.timeOffsets = {30, 10, 20};
    points.useRotations = true;
    const PointData sorted = pointsOf(fed("sortDistribution", points));
    EXPECT_EQ(xsOf(sorted), (std::vector<double>{1, 2, 3}));
    ASSERT_EQ(sorted.rotationLines.size(), 2u);
    EXPECT_EQ(sorted.rotationLines[0].end, (num2<double>{0, 1}));
    EXPECT_EQ(sorted.rotationLines[1].end, (num2<double>{0, 3}));
    EXPECT_EQ(sorted.sizes, (std::vector<num2<double>>{{3, 3}}));
    EXPECT_EQ(sorted.timeOffsets, (std::vector<double>{10, 20, 30}));
    EXPECT_TRUE(sorted.useRotations);
}

TEST_F(ReorderDistributionTest, SortMeasuresFromTheTargetLayer) {
    NodeBase* target = add("group");
    target->setAttr("position", Var(num2<double>{10, 0}));
    NodeBase* sort = fed("sortDistribution", onX({0, 12, 7}));
    sort->setAttr("mode", Var(short(3)));
    connect(target, "id", sort, "target");
    EXPECT_EQ(xsOf(pointsOf(sort)), (std::vector<double>{12, 7, 0}));
}

TEST_F(ReorderDistributionTest, ShuffleUsesOneOrderForEveryList) {
    PointData points = onX({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (int i = 0; i < 10; ++i) {
        points.rotationLines.push_back({{0, 0}, {double(i), 1}});
        points.sizes.push_back({double(i), double(i)});
        points.timeOffsets.push_back(i);
    }
    const struct {
        bool shuffle;
        bool reverse;
        std::vector<double> order;
    } cases[] = {
        {true, false, {9, 5, 8, 4, 2, 7, 6, 0, 3, 1}},
        {true, true, {1, 3, 0, 6, 7, 2, 4, 8, 5, 9}},
        {false, true, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {false, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shuffle << c.reverse);
        NodeBase* shuffle = fed("shuffleDistribution", points);
        shuffle->setAttr("shuffle", Var(c.shuffle));
        shuffle->setAttr("reverse", Var(c.reverse));
        const PointData out = pointsOf(shuffle);
        EXPECT_EQ(xsOf(out), c.order);
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(out.rotationLines[i].end.x, c.order[i]);
            EXPECT_EQ(out.sizes[i].x, c.order[i]);
        }
        EXPECT_EQ(out.timeOffsets, points.timeOffsets);
    }
}

TEST_F(ReorderDistributionTest, NothingConnectedGivesAnEmptySet) {
    for (const char* type : {"sortDistribution", "shuffleDistribution"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(pointsOf(add(type)).positions.empty());
    }
}

} // namespace
} // namespace orrery::test

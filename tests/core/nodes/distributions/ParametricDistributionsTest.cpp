#include "tests/core/nodes/distributions/DistributionTestSupport.h"

#include <cmath>
#include <numbers>

namespace orrery::test {
namespace {

constexpr double kStart = 1.5707963268;
constexpr double kDegree = std::numbers::pi / 180.0;

num2<double> polar(double radius, double angle) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

using ParametricDistributionTest = DistributionTest;

TEST_F(ParametricDistributionTest, CirclePointsFollowTheArc) {
    const struct {
        const char* name;
        int count;
        double angle;
        bool includeEnd;
        bool flip;
        double startAngle;
        double travel;
        std::vector<double> degreesFromStart;
    } cases[] = {
        {"quarters", 4, 360, false, false, 0, 0, {0, -90, -180, -270}},
        {"arc to its end", 4, 180, true, false, 0, 0, {0, -60, -120, -180}},
        {"single point ignores the end", 1, 180, true, false, 0, 0, {0}},
        {"flipped", 4, 360, false, true, 0, 0, {0, 90, 180, 270}},
        {"start angle turns back", 2, 360, false, false, 90, 0, {-90, -270}},
        {"travel in percent of a turn", 2, 360, false, false, 0, 25, {90, -90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* circle = distribution("circleDistribution", {{"count", Var(c.count)},
                                                               {"radius", Var(10.0)},
                                                               {"angle", Var(c.angle)},
                                                               {"includeEnd", Var(c.includeEnd)},
                                                               {"flip", Var(c.flip)},
                                                               {"startAngle", Var(c.startAngle)},
                                                               {"travel", Var(c.travel)}});
        std::vector<num2<double>> expected;
        for (double degrees : c.degreesFromStart)
            expected.push_back(polar(10, kStart + degrees * kDegree));
        const PointData points = pointsOf(circle);
        expectPositions(points.positions, expected);
        EXPECT_TRUE(points.rotationLines.empty());
        EXPECT_FALSE(points.useRotations);
    }
}

TEST_F(ParametricDistributionTest, CircleStartsJustPastAQuarterTurn) {
    NodeBase* circle = distribution("circleDistribution", {{"count", Var(4)}, {"radius", Var(10.0)}});
    const PointData points = pointsOf(circle);
    ASSERT_EQ(points.positions.size(), 4u);
    EXPECT_NEAR(points.positions[0].x, -5.1e-11, 1e-12);
    EXPECT_NEAR(points.positions[0].y, 10.0, 1e-12);
}

TEST_F(ParametricDistributionTest, CircleRotationsFaceOutward) {
    NodeBase* circle = distribution(
        "circleDistribution", {{"count", Var(3)}, {"radius", Var(5.0)}, {"calculateRotations", Var(true)}});
    const PointData points = pointsOf(circle);
    EXPECT_TRUE(points.useRotations);
    ASSERT_EQ(points.rotationLines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points.rotationLines[i].start, (num2<double>{0, 0}));
        EXPECT_NEAR(points.rotationLines[i].end.x * 5.0, points.positions[i].x, 1e-12);
        EXPECT_NEAR(points.rotationLines[i].end.y * 5.0, points.positions[i].y, 1e-12);
    }
}

// A rejected input keeps the last good set, not an empty one.
TEST_F(ParametricDistributionTest, RejectedInputsLeaveTheSetAlone) {
    const struct {
        const char* type;
        std::vector<std::pair<std::string, Var>> attributes;
    } cases[] = {
        {"circleDistribution", {{"count", Var(0)}}},
        {"epicycloid", {{"radius", Var(0.0)}}},
        {"epitrochoid", {{"count", Var(0)}}},
        {"roseDistribution", {{"radius", Var(0.0)}}},
        {"fibonacciDistribution", {{"count", Var(-1)}}},
        {"gridDistribution", {{"count", Var(num2<int>{-1, 3})}}},
        {"gridDistribution", {{"distributionMode", Var(short(2))}}},
        {"linearDistribution", {{"distributionMode", Var(short(2))}}},
        {"linearDistribution", {{"count", Var(0)}}},
        {"pointDistribution", {{"count", Var(0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NodeBase* node = add(c.type);
        const PointData earlier = pointsOf(node);
        ASSERT_FALSE(earlier.positions.empty());
        for (const auto& [id, value] : c.attributes)
            node->setAttr(id, value);
        EXPECT_EQ(pointsOf(node).positions, earlier.positions);
    }
}

TEST_F(ParametricDistributionTest, AnUnknownSpacingModeIsReported) {
    for (const char* type : {"gridDistribution", "linearDistribution"}) {
        SCOPED_TRACE(type);
        log.clear();
        pointsOf(distribution(type, {{"distributionMode", Var(short(2))}}));
        EXPECT_TRUE(log.contains(spdlog::level::debug, "Mode can be either Fixed Distance  or Fixed Gap"));
    }
}

TEST_F(ParametricDistributionTest, ConnectedCircleInputsArePulledPerPoint) {
    const struct {
        bool useIndex;
        std::optional<int> outerIndex;
        std::optional<int> outerCount;
        std::vector<int> indexes;
    } cases[] = {
        {false, {}, {}, {0, 0, 1, 2, 3}},
        {true, {}, {}, {0, 0, 1, 2, 3}},
        {true, 2, 3, {2, 6, 7, 8, 9}},
        {false, 2, 3, {2, 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto* probe = add<IndexProbe>("indexProbe");
        NodeBase* circle =
            distribution("circleDistribution", {{"count", Var(4)}, {"useIndex", Var(c.useIndex)}});
        connect(probe, "out", circle, "radius");
        const PointData points = pullWithin(circle, c.outerIndex, c.outerCount);
        // The first read happens before the circle pushes anything.
        EXPECT_EQ(probe->indexes, c.indexes);
        ASSERT_EQ(points.positions.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const double radius = 10.0 + 5.0 * c.indexes[i + 1];
            EXPECT_NEAR(std::hypot(points.positions[i].x, points.positions[i].y), radius, 1e-9);
        }
        EXPECT_EQ(probe->counts.back(), 4);
    }
}

TEST_F(ParametricDistributionTest, ACountThatGrowsPerPointStopsAtTheFirstCount) {
    auto* probe = add<IndexProbe>("countProbe");
    probe->growth = 1.0;
    NodeBase* circle = distribution("circleDistribution", {{"radius", Var(1.0)}});
    connect(probe, "out", circle, "count");
    EXPECT_EQ(pointsOf(circle).positions.size(), 10u);
}

TEST_F(ParametricDistributionTest, RollingCurvesAndRoses) {
    const double root2 = std::sqrt(2.0);
    const struct {
        const char* name;
        const char* type;
        std::vector<std::pair<std::string, Var>> attributes;
        std::vector<num2<double>> firstPoints;
    } cases[] = {
        {"epicycloid rolls outside a circle of 40",
         "epicycloid",
         {{"count", Var(8)}, {"radius", Var(10.0)}, {"seed", Var(4.0)}, {"length", Var(1.0)}},
         {{40, 0}, {30 * root2, 30 * root2}, {0, 40}}},
        {"hypocycloid rolls inside it",
         "epicycloid",
         {{"count", Var(8)},
          {"radius", Var(10.0)},
          {"seed", Var(4.0)},
          {"length", Var(1.0)},
          {"hypo", Var(true)}},
         {{40, 0}, {10 * root2, 10 * root2}, {0, 40}}},
        {"epitrochoid with the pen at the rolling radius is the epicycloid",
         "epitrochoid",
         {{"count", Var(8)}, {"radius", Var(10.0)}, {"seed", Var(num2<double>{4, 1})}, {"length", Var(1.0)}},
         {{40, 0}, {30 * root2, 30 * root2}, {0, 40}}},
        {"epitrochoid with the pen at the centre of the rolling circle",
         "epitrochoid",
         {{"count", Var(4)}, {"radius", Var(10.0)}, {"seed", Var(num2<double>{4, 0})}, {"length", Var(1.0)}},
         {{50, 0}, {0, 50}}},
        {"rose divisor clamped to one",
         "roseDistribution",
         {{"count", Var(8)}, {"radius", Var(2.0)}, {"seed", Var(num2<double>{3, 0})}, {"length", Var(1.0)}},
         {{2, 0}, {-1, -1}, {0, 0}}},
        {"sunflower of one point",
         "fibonacciDistribution",
         {{"count", Var(1)}, {"radius", Var(10.0)}, {"angle", Var(360.0)}},
         {polar(10, 360 * 0.0174533 / 2.618034041870615)}},
        {"sunflower ends on the radius",
         "fibonacciDistribution",
         {{"count", Var(4)}, {"radius", Var(10.0)}, {"angle", Var(0.0)}},
         {{5, 0}, {10 * std::sqrt(0.5), 0}, {10 * std::sqrt(0.75), 0}, {10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = add(c.type);
        for (const auto& [id, value] : c.attributes)
            node->setAttr(id, value);
        const PointData points = pointsOf(node);
        ASSERT_GE(points.positions.size(), c.firstPoints.size());
        expectPositions({points.positions.begin(), points.positions.begin() + c.firstPoints.size()},
                        c.firstPoints);
    }
}

TEST_F(ParametricDistributionTest, GridsAndLines) {
    const struct {
        const char* name;
        const char* type;
        std::vector<std::pair<std::string, Var>> attributes;
        std::vector<num2<double>> points;
    } cases[] = {
        {"grid spread row by row",
         "gridDistribution",
         {{"count", Var(num2<int>{3, 2})},
          {"size", Var(num2<double>{100, 50})},
          {"distributionMode", Var(short(0))}},
         {{-50, -25}, {0, -25}, {50, -25}, {-50, 25}, {0, 25}, {50, 25}}},
        {"grid spread column by column",
         "gridDistribution",
         {{"count", Var(num2<int>{3, 2})},
          {"size", Var(num2<double>{100, 50})},
          {"distributionMode", Var(short(0))},
          {"direction", Var(short(1))}},
         {{-50, -25}, {-50, 25}, {0, -25}, {0, 25}, {50, -25}, {50, 25}}},
        {"single cell takes the offset",
         "gridDistribution",
         {{"count", Var(num2<int>{1, 1})},
          {"distributionMode", Var(short(0))},
          {"offset", Var(num2<double>{3, 4})}},
         {{3, 4}}},
        {"fixed distance negates the offset of even rows",
         "gridDistribution",
         {{"count", Var(num2<int>{2, 2})},
          {"size", Var(num2<double>{10, 10})},
          {"distributionMode", Var(short(1))},
          {"offset", Var(num2<double>{4, 0})}},
         {{-9, -5}, {1, -5}, {-5, 5}, {5, 5}}},
        {"grid with an empty axis", "gridDistribution", {{"count", Var(num2<int>{0, 3})}}, {}},
        {"line of one point spread",
         "linearDistribution",
         {{"count", Var(1)}, {"distributionMode", Var(short(0))}},
         {{0, 0}}},
        {"line of one point at a distance",
         "linearDistribution",
         {{"count", Var(1)}, {"distributionMode", Var(short(1))}},
         {{0, 0}}},
        {"vertical line at a distance",
         "linearDistribution",
         {{"count", Var(3)},
          {"size", Var(10.0)},
          {"distributionMode", Var(short(1))},
          {"direction", Var(short(1))}},
         {{0, -10}, {0, 0}, {0, 10}}},
        {"line spread over its size",
         "linearDistribution",
         {{"count", Var(3)}, {"size", Var(10.0)}, {"distributionMode", Var(short(0))}},
         {{-5, 0}, {0, 0}, {5, 0}}},
        {"points at the origin", "pointDistribution", {{"count", Var(2)}}, {{0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = add(c.type);
        for (const auto& [id, value] : c.attributes)
            node->setAttr(id, value);
        pointsOf(node);
        expectPositions(pointsOf(node).positions, c.points);
    }
}

TEST_F(ParametricDistributionTest, AGridTooLargeForMemoryIsRefused) {
    NodeBase* grid = add("gridDistribution");
    const PointData earlier = pointsOf(grid);
    grid->setAttr("count", Var(num2<int>{2147483647, 2147483647}));
    EXPECT_EQ(pointsOf(grid).positions, earlier.positions);
    EXPECT_TRUE(log.contains(spdlog::level::err, "Distribution of 4611686014132420609 points is too large"));
}

} // namespace
} // namespace orrery::test

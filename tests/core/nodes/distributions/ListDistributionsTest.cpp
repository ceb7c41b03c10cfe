#include "core/nodes/distributions/ListDistributions.h"
#include "tests/core/nodes/distributions/DistributionTestSupport.h"

#include <cmath>

namespace orrery::test {
namespace {

using ListDistributionTest = DistributionTest;

TEST_F(ListDistributionTest, ArrayEntriesAreThePoints) {
    NodeBase* node = add("arrayDistribution");
    EXPECT_TRUE(pointsOf(node).positions.empty());
    for (const num2<double>& p : {num2<double>{1, 2}, num2<double>{3, 4}}) {
        const int index = node->insertIndexForAttribute("array", -1);
        node->setAttr("array." + std::to_string(index), Var(p));
    }
    const PointData points = pointsOf(node);
    expectPositions(points.positions, {{1, 2}, {3, 4}});
    EXPECT_TRUE(points.rotationLines.empty());
    EXPECT_FALSE(points.useRotations);
}

TEST(MathDistribution, ExpressionsSetEachPoint) {
    const struct {
        const char* expression;
        int count;
        std::vector<double> values;
        std::vector<num2<double>> points;
    } cases[] = {
        {"x := i * 10; y := 0", 4, {}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
        {"x := x + 5", 3, {}, {{5, 0}, {10, 0}, {15, 0}}},
        {"y := n1", 2, {7, 8}, {{0, 8}, {0, 8}}},
        {"x := (", 3, {}, {{0, 0}, {0, 0}, {0, 0}}},
        {"", 1, {}, {{0, 0}}},
        {"x := 1", 0, {}, {}},
        {"x := 1", -2, {}, {}},
        {"i := 100; count := 0; x := x + 1", 3, {}, {{1, 0}, {2, 0}, {3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        expectPositions(mathDistribution::evaluatePoints(c.expression, c.count, c.values), c.points);
    }
    const std::vector<num2<double>> circle = mathDistribution::evaluatePoints(
        "x := cos(2 * pi * i / count) * 100; y := sin(2 * pi * i / count) * 100", 8, {});
    ASSERT_EQ(circle.size(), 8u);
    for (const num2<double>& p : circle)
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 1e-9);
}

TEST_F(ListDistributionTest, AnEndlessExpressionKeepsTheLastSet) {
    NodeBase* node =
        distribution("mathDistribution", {{"count", Var(2)}, {"expression", Var(std::string("x := 3"))}});
    expectPositions(pointsOf(node).positions, {{3, 0}, {3, 0}});
    node->setAttr("expression", Var(std::string("while (1) { x := x + 1 }")));
    expectPositions(pointsOf(node).positions, {{3, 0}, {3, 0}});
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts().front().rfind("Math distribution: L1:", 0), 0u) << log.texts().front();
}

} // namespace
} // namespace orrery::test

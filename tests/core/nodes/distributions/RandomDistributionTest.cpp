#include "tests/core/nodes/distributions/DistributionTestSupport.h"

namespace orrery::test {
namespace {

using RandomDistributionTest = DistributionTest;

TEST_F(RandomDistributionTest, CandidatesDependOnlyOnSeedSizeAndIndex) {
    NodeBase* node = distribution(
        "randomDistribution", {{"seed", Var(1)}, {"count", Var(5)}, {"size", Var(num2<double>{100, 50})}});
    const PointData five = pointsOf(node);
    ASSERT_EQ(five.positions.size(), 5u);
    for (const num2<double>& p : five.positions) {
        EXPECT_LE(std::abs(p.x), 50.0);
        EXPECT_LE(std::abs(p.y), 25.0);
    }
    EXPECT_EQ(pointsOf(node).positions, five.positions);
    node->setAttr("count", Var(6));
    const PointData six = pointsOf(node);
    ASSERT_EQ(six.positions.size(), 6u);
    EXPECT_TRUE(std::equal(five.positions.begin(), five.positions.end(), six.positions.begin()));
    node->setAttr("seed", Var(2));
    EXPECT_NE(pointsOf(node).positions[0], five.positions[0]);
}

TEST_F(RandomDistributionTest, EllipsePointsStayInside) {
    NodeBase* node = distribution(
        "randomDistribution",
        {{"shapeType", Var(short(1))}, {"count", Var(200)}, {"size", Var(num2<double>{100, 50})}});
    const PointData points = pointsOf(node);
    ASSERT_EQ(points.positions.size(), 200u);
    for (const num2<double>& p : points.positions)
        EXPECT_LE((p.x / 100) * (p.x / 100) + (p.y / 50) * (p.y / 50), 1.0 + 1e-12);
}

TEST_F(RandomDistributionTest, ProbabilityThinsTheCandidates) {
    const struct {
        const char* name;
        double probability;
        num2<double> threshold;
        size_t kept;
    } cases[] = {
        {"keeps i / count up to the probability", 0.5, {0, 1}, 3},
        {"above the threshold", 0.9, {0.2, 0.8}, 0},
        {"below the threshold", 0.1, {0.2, 0.8}, 0},
        {"everything", 1.0, {0, 1}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = distribution("randomDistribution", {{"count", Var(4)},
                                                             {"useProbability", Var(true)},
                                                             {"probability", Var(c.probability)},
                                                             {"threshold", Var(c.threshold)}});
        EXPECT_EQ(pointsOf(node).positions.size(), c.kept);
    }
}

TEST_F(RandomDistributionTest, AConnectedProbabilityIsAskedPerCandidate) {
    auto* probe = add<IndexProbe>("indexProbe");
    probe->base = 1.0;
    probe->growth = -5.25;
    NodeBase* node = distribution(
        "randomDistribution",
        {{"count", Var(8)}, {"useProbability", Var(true)}, {"threshold", Var(num2<double>{0, 1})}});
    connect(probe, "out", node, "probability");
    // Candidate i has probability 1 - i / 4, and is kept while i / 8 stays below it.
    EXPECT_EQ(pointsOf(node).positions.size(), 3u);
    EXPECT_EQ(probe->indexes, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(RandomDistributionTest, Relaxation) {
    const struct {
        const char* name;
        num2<double> size;
        double distance;
        bool keepShape;
        bool moves;
        size_t atMost;
    } cases[] = {
        {"a point rectangle stays at the origin", {0, 0}, 10, false, false, 50},
        {"no distance, no neighbours", {100, 100}, 0, false, false, 50},
        {"points move apart", {100, 100}, 30, false, true, 50},
        {"points pushed out are dropped", {100, 100}, 30, true, true, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = distribution("randomDistribution", {{"count", Var(50)}, {"size", Var(c.size)}});
        const PointData scattered = pointsOf(node);
        node->setAttr("relaxMode", Var(true));
        node->setAttr("relaxDistance", Var(c.distance));
        node->setAttr("maxRelaxIterations", Var(2.5));
        node->setAttr("keepShape", Var(c.keepShape));
        const PointData relaxed = pointsOf(node);
        EXPECT_LE(relaxed.positions.size(), c.atMost);
        if (!c.keepShape) {
            EXPECT_EQ(relaxed.positions != scattered.positions, c.moves);
        }
        for (const num2<double>& p : relaxed.positions) {
            if (c.keepShape) {
                EXPECT_LT(std::abs(p.x), 50.0);
                EXPECT_LT(std::abs(p.y), 50.0);
            }
        }
    }
}

} // namespace
} // namespace orrery::test

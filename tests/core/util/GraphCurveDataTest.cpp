#include "core/util/GraphCurveData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

class GraphCurveDataTest : public orrery::test::LogCaptureTest {};

TEST_F(GraphCurveDataTest, AddPointDefaultsDependOnTheOverload) {
    GraphCurveData g;
    g.addPoint(0.5, 0.25);
    g.addPoint(num2<double>{0.1, 0.9});
    ASSERT_EQ(g.count(), 2);
    const GraphPointData& fromPoint = g.points()[0];
    const GraphPointData& fromValues = g.points()[1];
    EXPECT_FALSE(fromPoint.locked);
    EXPECT_TRUE(fromValues.locked);
    EXPECT_EQ(fromValues.interpolation, orrery::KeyInterpolationType::Linear);
    EXPECT_TRUE(fromValues.left == (num2<double>{-0.3, 0}));
    EXPECT_TRUE(fromValues.right == (num2<double>{0.3, 0}));
    EXPECT_EQ(fromPoint.value, 0.9);
}

TEST_F(GraphCurveDataTest, IdsSkipThoseTheCurveAlreadyCarries) {
    GraphCurveData g;
    g.addPoint(0, 0);
    const uint32_t start = GraphCurveData::counter;
    GraphPointData five;
    five.uid = start;
    GraphPointData six;
    six.uid = start + 1;
    g.setGraph(std::vector<GraphPointData>{five, six});
    EXPECT_EQ(g.addPoint(0.5, 0.5), start + 2);
    EXPECT_NE(g.addPoint(0.6, 0.5), start + 2);
}

TEST_F(GraphCurveDataTest, RemovalIsById) {
    GraphCurveData g;
    g.addPoint(0.9, 0);
    const uint32_t second = g.addPoint(0.1, 0);
    g.removePointAtIndex(second + 1000);
    EXPECT_EQ(g.count(), 2);
    g.removePointAtIndex(second);
    ASSERT_EQ(g.count(), 1);
    EXPECT_EQ(g.points()[0].position, 0.9);
    g.setGraph(std::vector<num2<double>>{{0.2, 0}, {0.3, 0}, {0.4, 0}});
    EXPECT_EQ(g.count(), 4);
    EXPECT_EQ(g.getPointDataWithUid(second).value, 0.5);
}

TEST_F(GraphCurveDataTest, PrintsItsPointsAtDebugLevel) {
    GraphCurveData g;
    g.printGraphData();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Curve Data: "});
    log.clear();
    g.addPoint(0.5, 0.25);
    g.printGraphData();
    const std::vector<std::string> expected{"Curve Data: ", "---", "Position: 0.5 value: 0.25",
                                            "Left Bezier: -0.3 : 0", "Right Bezier: 0.3 : 0"};
    EXPECT_EQ(log.texts(), expected);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Position: 0.5 value: 0.25"));
}

TEST_F(GraphCurveDataTest, SetValueByIdReshapesAPointAndKeepsItsLock) {
    using K = orrery::KeyInterpolationType;
    GraphCurveData g;
    const uint32_t first = g.addPoint(0.2, 0.1);
    g.addPoint(0.6, 0.4);
    g.setValueById(first, 0.9, 0.8, {-0.1, 0.2}, {0.1, -0.2}, K::Bezier);
    ASSERT_EQ(g.count(), 2);
    const GraphPointData moved = g.getPointDataWithUid(first);
    EXPECT_EQ(g.points()[1].uid, first);
    EXPECT_EQ(moved.position, 0.9);
    EXPECT_EQ(moved.value, 0.8);
    EXPECT_TRUE(moved.left == (num2<double>{-0.1, 0.2}));
    EXPECT_TRUE(moved.right == (num2<double>{0.1, -0.2}));
    EXPECT_EQ(moved.interpolation, K::Bezier);
    EXPECT_TRUE(moved.locked);
    const GraphPointData absent = g.getPointDataWithUid(first + 1000);
    EXPECT_EQ(absent.value, 0.5);
    EXPECT_EQ(absent.interpolation, K::Linear);
}

} // namespace

namespace {

TEST(GraphCurveSampling, NanPositionsSampleAsPastTheEnd) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    GraphCurveData sampled;
    sampled.addPoint(0, 0.2);
    sampled.addPoint(1, 0.8);
    EXPECT_EQ(sampled.getValueAtPosition(nan), 0.8);

    GraphPointData first;
    first.value = 0.2;
    GraphPointData unplaced;
    unplaced.position = nan;
    unplaced.value = 0.8;
    GraphCurveData stored;
    stored.setGraph(std::vector<GraphPointData>{first, unplaced});
    EXPECT_EQ(stored.getValueAtPosition(0.5), stored.points().back().value);
}

TEST(GraphCurveSampling, FollowsTheSegmentsBetweenThePoints) {
    using K = orrery::KeyInterpolationType;
    GraphCurveData linear;
    linear.addPoint(0, 0);
    linear.addPoint(1, 1);
    GraphCurveData eased;
    eased.addPoint(0, 0, {-0.3, 0}, {0.3, 0}, true, K::Bezier);
    eased.addPoint(1, 1, {-0.3, 0}, {0.3, 0}, true, K::Bezier);
    GraphCurveData overshoot;
    overshoot.addPoint(0, 1.5, {-0.3, 0}, {0.3, 2}, true, K::Bezier);
    overshoot.addPoint(1, 0.5, {-0.3, 0}, {0.3, 0}, true, K::Bezier);
    GraphCurveData single;
    single.addPoint(0.4, 0.7);
    struct Case {
        const char* name;
        const GraphCurveData& curve;
        double x;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        {"linear quarter", linear, 0.25, 0.25, 1e-3},
        {"eased quarter", eased, 0.25, 0.167, 5e-3},
        {"eased half", eased, 0.5, 0.5, 1e-3},
        {"eased three quarters", eased, 0.75, 0.833, 5e-3},
        {"end value as stored", overshoot, 0.0, 1.5, 0},
        {"before the first point", overshoot, -1.0, 1.5, 0},
        {"between points clamped to one", overshoot, 0.05, 1.0, 0},
        {"single point before", single, 0.0, 0.7, 0},
        {"single point after", single, 2.0, 0.7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.getValueAtPosition(c.x), c.expected, c.tolerance);
    }
    linear.setInterpolation(K::Linear);
    eased.setInterpolation(K::Linear);
    EXPECT_NEAR(eased.getValueAtPosition(0.25), 0.25, 1e-3);
}

} // namespace

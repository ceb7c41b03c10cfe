#include "util/GraphCurveData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GraphCurveDataTest : public orrery::test::LogCaptureTest {};

TEST_F(GraphCurveDataTest, AddPointDefaultsDependOnTheOverload) {
  GraphCurveData g;
  g.addPoint(0.5, 0.25);
  g.addPoint(num2<double>{0.1, 0.9});
  ASSERT_EQ(g.count(), 2);
  const GraphPointData &fromPoint = g.points()[0];
  const GraphPointData &fromValues = g.points()[1];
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
  const std::vector<std::string> expected{
      "Curve Data: ", "---", "Position: 0.5 value: 0.25",
      "Left Bezier: -0.3 : 0", "Right Bezier: 0.3 : 0"};
  EXPECT_EQ(log.texts(), expected);
  EXPECT_TRUE(log.contains(spdlog::level::debug, "Position: 0.5 value: 0.25"));
}

} // namespace

#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using orrery::test::ShapeGraphTest;

class LineGeneratorsTest : public ShapeGraphTest {
protected:
    std::vector<num2<double>> points(NodeBase* host) {
        const orrery::Path path = *meshOf(host, "polyMesh").geometry();
        EXPECT_FALSE(path.isClosed());
        std::vector<num2<double>> result;
        for (int i = 0; i < path.pointCount(); ++i)
            result.push_back(path.pointAt(i));
        return result;
    }

    static void expectNear(const std::vector<num2<double>>& actual, const std::vector<num2<double>>& expected,
                           double tolerance) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << i;
        }
    }
};

TEST_F(LineGeneratorsTest, StraightLines) {
    struct Case {
        double length;
        int divisions;
        std::vector<num2<double>> points;
    };
    const Case cases[] = {
        {100, 0, {{-50, 0}, {50, 0}}},
        {100, 4, {{-50, 0}, {-30, 0}, {-10, 0}, {10, 0}, {30, 0}, {50, 0}}},
        {0, 0, {{-0.00005, 0}, {0.00005, 0}}},
        {100, -1, {{-50, 0}}},
        {100, INT_MIN, {{-50, 0}}},
    };
    auto [host, line] = hosted("simpleLine", "basicLine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisions);
        line->setAttr("length", Var(c.length));
        line->setAttr("divisions", Var(c.divisions));
        expectNear(points(host), c.points, 1e-6);
    }
}

TEST_F(LineGeneratorsTest, SpiralOfFivePoints) {
    auto [host, spiral] = hosted("spiralLine", "basicLine");
    spiral->setAttr("innerRadius", Var(0));
    spiral->setAttr("radius", Var(100));
    spiral->setAttr("sides", Var(4));
    spiral->setAttr("divisions", Var(0));
    spiral->setAttr("startAngle", Var(0.0));
    spiral->setAttr("endAngle", Var(360.0));
    expectNear(points(host), {{0, 0}, {25, 0}, {0, -50}, {-75, 0}, {0, 100}}, 1e-3);
    // Radii of opposite extremes and no sides still give a finite spiral.
    spiral->setAttr("innerRadius", Var(INT_MIN));
    spiral->setAttr("radius", Var(INT_MAX));
    spiral->setAttr("sides", Var(-3));
    EXPECT_EQ(points(host).size(), 2u);
}

TEST_F(LineGeneratorsTest, BezierLineIsOneOpenCubic) {
    auto [host, bezier] = hosted("bezierLine", "basicLine");
    bezier->setAttr("startPosition", Var(num2<double>{0, 0}));
    bezier->setAttr("endPosition", Var(num2<double>{10, 0}));
    bezier->setAttr("startOffset", Var(num2<double>{0, 5}));
    bezier->setAttr("endOffset", Var(num2<double>{0, 5}));
    expectNear(points(host), {{0, 0}, {0, 5}, {10, 5}, {10, 0}}, 1e-9);
}

TEST_F(LineGeneratorsTest, LineHostFollowsItsGenerator) {
    auto [host, line] = hosted("simpleLine", "basicLine");
    line->setAttr("length", Var(10.0));
    EXPECT_NEAR(points(host).back().x, 5, 1e-6);
    line->setAttr("length", Var(30.0));
    EXPECT_NEAR(points(host).back().x, 15, 1e-6);
}

} // namespace

#include "core/graph/CompoundGraphSampler.h"

#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::CompoundGraphSampler;
using orrery::GraphCurveInterpolation;
using orrery::GraphData;

struct Point {
    double x;
    double y;
    int interpolation = 0;
    num2<double> left{0, 0};
    num2<double> right{0, 0};
};

// A node whose "graph" is a compound of point rows, so that rows may also be incomplete.
class CompoundGraphSamplerTest : public orrery::test::GraphTest {
protected:
    // Rows of the given part counts: 4 for a whole point, fewer for an incomplete one.
    void defineGraph(const std::vector<int>& partCounts, const std::string& type = "curve") {
        NodeDefinition* definition = define(type, {{"graph", "compound"}, {"out", "double"}});
        AttributeDefinition* graph = definition->getAttribute("graph");
        const char* names[] = {"interpolation", "point", "leftHandle", "rightHandle"};
        const char* types[] = {"int", "double2", "double2", "double2"};
        for (std::size_t row = 0; row < partCounts.size(); ++row) {
            auto* point = new AttributeDefinition(std::to_string(row), "compound");
            for (int part = 0; part < partCounts[row]; ++part)
                point->addChild(new AttributeDefinition(names[part], types[part]));
            graph->addChild(point);
        }
        node = create(type);
    }

    void set(std::size_t row, const Point& p) {
        Attribute* point = node->getNodeAttribute("graph")->getChild(row);
        const auto parts = point->getChildren();
        parts[0]->setValue(Var(p.interpolation));
        parts[1]->setValue(Var(num2<double>{p.x, p.y}));
        if (parts.size() > 2)
            parts[2]->setValue(Var(p.left));
        if (parts.size() > 3)
            parts[3]->setValue(Var(p.right));
    }

    CompoundGraphSampler sampler() {
        InputManager inputs(node->getNodeAttribute("out"), nullptr, false);
        return CompoundGraphSampler(node->getNodeAttribute("graph"), inputs);
    }

    std::unique_ptr<NodeBase> node;
};

TEST_F(CompoundGraphSamplerTest, LinearAndClampedBetweenPointsUnclampedAtTheEnds) {
    const struct {
        const char* name;
        std::vector<Point> points;
        std::vector<std::pair<double, double>> samples;
    } cases[] = {
        {"no points", {}, {{0.0, 0.0}, {0.5, 0.0}}},
        {"one point", {{0.3, 0.7}}, {{0.0, 0.7}, {1.0, 0.7}}},
        {"a straight line", {{0, 0}, {1, 1}}, {{0.25, 0.25}, {-1.0, 0.0}, {2.0, 1.0}}},
        {"clamped inside, not at the ends", {{0, 2}, {1, 3}}, {{0.5, 1.0}, {1.0, 3.0}}},
        {"given right to left", {{1, 1}, {0, 0}}, {{0.25, 0.25}}},
        {"handles too small to count",
         {{0, 0, 1, {0, 0}, {0.0005, 0}}, {1, 1, 1, {-0.0005, 0}, {0, 0}}},
         {{0.25, 0.25}}},
        {"handles of points that ignore them",
         {{0, 0, 0, {0, 0}, {0.5, 1}}, {1, 1, 0, {-0.5, -1}, {0, 0}}},
         {{0.25, 0.25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defineGraph(std::vector<int>(c.points.size(), 4), c.name);
        for (std::size_t i = 0; i < c.points.size(); ++i)
            set(i, c.points[i]);
        const CompoundGraphSampler curve = sampler();
        for (const auto& [x, y] : c.samples)
            EXPECT_DOUBLE_EQ(curve.getValueAtPosition(x), y) << x;
    }
}

TEST_F(CompoundGraphSamplerTest, HandlesBendTheSegment) {
    defineGraph({4, 4});
    // An ease-in-out S: flat at both ends, so the first quarter stays below the straight line.
    set(0, {0, 0, 1, {0, 0}, {0.5, 0}});
    set(1, {1, 1, 1, {-0.5, 0}, {0, 0}});
    const CompoundGraphSampler curve = sampler();
    EXPECT_LT(curve.getValueAtPosition(0.25), 0.2);
    EXPECT_NEAR(curve.getValueAtPosition(0.5), 0.5, 1e-9);
    EXPECT_GT(curve.getValueAtPosition(0.75), 0.8);
}

TEST_F(CompoundGraphSamplerTest, AnIncompleteRowEndsTheReadingUnsorted) {
    defineGraph({4, 4, 3, 4});
    set(0, {1, 1});
    set(1, {0, 0});
    set(2, {0.5, 0.9});
    set(3, {0.2, 0.5});
    const CompoundGraphSampler curve = sampler();
    ASSERT_EQ(curve.points.size(), 2u);
    EXPECT_EQ(curve.points[0].point, (num2<double>{1, 1}));
    EXPECT_EQ(curve.points[1].point, (num2<double>{0, 0}));
}

TEST_F(CompoundGraphSamplerTest, PointRecordsFromAttributesOrValues) {
    defineGraph({4, 3});
    set(0, {0.2, 0.4, 7, {-0.1, 0}, {0.1, 0.2}});
    const GraphData whole(node->getNodeAttribute("graph")->getChild(size_t(0)));
    EXPECT_EQ(whole.point, (num2<double>{0.2, 0.4}));
    EXPECT_EQ(whole.leftHandle, (num2<double>{-0.1, 0}));
    EXPECT_EQ(whole.rightHandle, (num2<double>{0.1, 0.2}));
    EXPECT_EQ(static_cast<int>(whole.interpolation), 7);
    EXPECT_EQ(whole.index, 0);
    const GraphData incomplete(node->getNodeAttribute("graph")->getChild(size_t(1)));
    EXPECT_EQ(incomplete.point, (num2<double>{0, 0}));
    EXPECT_EQ(static_cast<int>(incomplete.interpolation), 0);
    const GraphData fromValues({1, 2}, {3, 4}, {5, 6}, GraphCurveInterpolation{1});
    EXPECT_EQ(fromValues.leftHandle, (num2<double>{3, 4}));
    EXPECT_EQ(fromValues.index, 0);
}

} // namespace

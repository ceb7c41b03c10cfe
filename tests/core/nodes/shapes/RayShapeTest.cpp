#include "core/nodes/shapes/CountLimits.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

class RayShapeTest : public orrery::test::ShapeGraphTest {
protected:
    NodeBase* ray(num2<double> position, num2<int> resolution) {
        NodeBase* node = add("rayLine");
        node->setAttr("position", Var(num3<double>{position.x, position.y, 0}));
        node->setAttr("resolution", Var(resolution));
        return node;
    }

    static std::vector<num2<double>> points(const PolyMesh& mesh) {
        std::vector<num2<double>> result;
        for (int i = 0; i < mesh.geometry()->pointCount(); ++i)
            result.push_back(mesh.geometry()->pointAt(i));
        return result;
    }

    static void expectPoints(const std::vector<num2<double>>& actual,
                             const std::vector<num2<double>>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
        }
    }
};

TEST_F(RayShapeTest, RunsToTheNearestObstacleLessTheMargin) {
    struct Case {
        const char* name;
        num2<double> position;
        double rotation;
        num2<double> scale;
        num2<int> resolution;
        num2<double> border;
        int divisions;
        double margin;
        bool bidirectional;
        std::vector<num2<double>> expected;
    };
    const Case cases[] = {
        {"frame edge", {0, 0}, 0, {1, 1}, {1920, 1080}, {0, 0}, 0, 0, false, {{0, 0}, {960, 0}}},
        {"no frame", {0, 0}, 0, {1, 1}, {0, 0}, {0, 0}, 0, 0, false, {{0, 0}, {9001, 0}}},
        // The reach is 9001 composition units whatever the scale.
        {"no frame, scaled", {0, 0}, 0, {2, 4}, {0, 1080}, {0, 0}, 0, 1, false, {{0, 0}, {4499.5, 0}}},
        {"margin", {100, 0}, 0, {1, 1}, {1920, 1080}, {0, 0}, 0, 10, false, {{0, 0}, {850, 0}}},
        {"turned", {0, 0}, 90, {1, 1}, {1920, 1080}, {0, 0}, 0, 0, false, {{0, 0}, {540, 0}}},
        {"divided",
         {0, 0},
         0,
         {1, 1},
         {200, 100},
         {0, 0},
         3,
         0,
         false,
         {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}},
        {"no segment", {0, 0}, 0, {1, 1}, {200, 100}, {0, 0}, -1, 0, false, {{0, 0}}},
        // A border beyond the centre collapses the frame onto its vertical centre line.
        {"collapsed frame", {-100, 0}, 0, {1, 1}, {1920, 1080}, {2000, 0}, 0, 0, false, {{0, 0}, {100, 0}}},
        {"both ways", {-25, 0}, 0, {1, 1}, {150, 100}, {0, 0}, 0, 10, true, {{-40, 0}, {90, 0}}},
        {"both ways, divided",
         {-25, 0},
         0,
         {1, 1},
         {150, 100},
         {0, 0},
         1,
         10,
         true,
         {{-40, 0}, {25, 0}, {90, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = ray(c.position, c.resolution);
        node->setAttr("rotation", Var(num3<double>{0, 0, c.rotation}));
        node->setAttr("scale", Var(c.scale));
        node->setAttr("border", Var(c.border));
        node->setAttr("divisions", Var(c.divisions));
        node->setAttr("collisionMargin", Var(c.margin));
        node->setAttr("bidirectional", Var(c.bidirectional));
        expectPoints(points(meshOf(node, "polyMesh")), c.expected);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(RayShapeTest, StopsAtConnectedShapesAndFollowsThem) {
    NodeBase* node = ray({0, 0}, {1920, 1080});
    auto* ahead = rectangle(20, 20);
    ahead->setAttr("position", Var(num3<double>{110, 0, 0}));
    auto* behind = rectangle(20, 20);
    behind->setAttr("position", Var(num3<double>{-60, 0, 0}));
    appendConnected(ahead, node, "shapes");
    appendConnected(behind, node, "shapes");
    // An unconnected entry is passed over.
    node->insertIndexForAttribute("shapes", -1);
    node->setAttr("collisionMargin", Var(10.0));
    node->setAttr("bidirectional", Var(true));
    expectPoints(points(meshOf(node, "polyMesh")), {{-40, 0}, {90, 0}});

    ahead->setAttr("position", Var(num3<double>{210, 0, 0}));
    expectPoints(points(meshOf(node, "polyMesh")), {{-40, 0}, {190, 0}});
    ahead->setAttr("size", Var(num2<double>{20, 40}));
    ahead->setAttr("position", Var(num3<double>{110, 0, 0}));
    node->setAttr("position", Var(num3<double>{0, 15, 0}));
    expectPoints(points(meshOf(node, "polyMesh")), {{-950, 0}, {90, 0}});
}

TEST_F(RayShapeTest, DegenerateSpansAndPlacements) {
    NodeBase* node = ray({0, 0}, {200, 100});
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xffff0000u))));
    connect(material, "out", node, "material");
    const PolyMesh drawn = meshOf(node, "polyMesh");
    ASSERT_TRUE(drawn.fill.has_value());

    // A margin as long as the span leaves an empty mesh that the pipeline has not styled.
    node->setAttr("collisionMargin", Var(100.0));
    const PolyMesh empty = meshOf(node, "polyMesh");
    EXPECT_TRUE(empty.geometry()->empty());
    EXPECT_FALSE(empty.fill.has_value());

    // A placement without an inverse keeps the previous line.
    node->setAttr("collisionMargin", Var(0.0));
    expectPoints(points(meshOf(node, "polyMesh")), {{0, 0}, {100, 0}});
    node->setAttr("scale", Var(num2<double>{0, 0}));
    expectPoints(points(meshOf(node, "polyMesh")), {{0, 0}, {100, 0}});
}

// Inside a copy of a duplicator the copy's placement applies after the node's own.
TEST_F(RayShapeTest, CopyPlacementAppliesAfterTheNodeTransform) {
    NodeBase* node = ray({0, 0}, {1920, 1080});
    node->setAttr("scale", Var(num2<double>{2, 2}));
    Attribute* output = node->getNodeAttribute("polyMesh");
    InputManager manager(output, nullptr, false);
    const context::Scope<context::Position> at(manager, num2<double>{100, 0});
    const context::Scope<context::ShapeTransform> placed(manager, SkMatrix::Translate(100, 0));
    expectPoints(points(manager.value<PolyMesh>(output)), {{0, 0}, {430, 0}});
}

TEST_F(RayShapeTest, DivisionsOutOfRangeAreBoundedWithOneWarning) {
    NodeBase* node = ray({0, 0}, {200, 100});
    node->setAttr("divisions", Var(INT_MIN));
    expectPoints(points(meshOf(node, "polyMesh")), {{0, 0}});
    node->setAttr("divisions", Var(INT_MAX));
    const PolyMesh mesh = meshOf(node, "polyMesh");
    ASSERT_EQ(mesh.geometry()->pointCount(), orrery::kMaxContourPoints + 1);
    EXPECT_NEAR(mesh.geometry()->pointAt(orrery::kMaxContourPoints).x, 100, 1e-3);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[0].text, node->getId() + ": divisions -2147483648 is out of range, using -1.");
}

} // namespace

#include "core/geometry/PolyMesh.h"
#include "core/nodes/behaviours/AreaRange.h"
#include "core/nodes/data/RemapData.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

TEST(AreaRangeSize, ScalesDimensionsByTheAreaRatio) {
    struct Case {
        const char* name;
        double area;
        double maxArea;
        bool constrain;
        num2<double> expected;
    };
    const Case cases[] = {
        {"a quarter of the area", 1250, 5000, false, {50, 25}},
        {"negative area", -5, 5000, false, {0, 0}},
        {"four times the area", 20000, 5000, false, {200, 100}},
        {"four times, constrained", 20000, 5000, true, {100, 50}},
        {"no maximum area", 1e-7, 0, false, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const num2<double> size = orrery::areaRangeSize(c.area, c.maxArea, {100, 50}, c.constrain);
        EXPECT_NEAR(size.x, c.expected.x, 1e-9);
        EXPECT_NEAR(size.y, c.expected.y, 1e-9);
    }
}

class AreaAndAlignTest : public BehaviourGraphTest {};

TEST_F(AreaAndAlignTest, AreaRangeNodesWriteTheSize) {
    NodeBase* range = add("areaRange");
    range->setAttr("area", Var(1250.0));
    range->setAttr("maxArea", Var(5000.0));
    range->setAttr("dimensions", Var(num2<double>{100, 50}));
    const auto size = pulledAs<num2<double>>(range, "vector");
    EXPECT_DOUBLE_EQ(size.x, 50);
    EXPECT_DOUBLE_EQ(size.y, 25);

    // The remapping form answers the number it is handed, also when hidden.
    NodeBase* remap = add("areaRangeBase");
    remap->setAttr("maxArea", Var(5000.0));
    remap->setAttr("dimensions", Var(num2<double>{100, 50}));
    remap->setAttr("hidden", Var(true));
    Attribute* out = remap->getNodeAttribute("out");
    InputManager manager(out, nullptr, false);
    Var data{RemapData(20000, Color())};
    manager.pullAttr(out, data);
    EXPECT_DOUBLE_EQ(data.as<RemapData>().getValue2().x, 200);
}

TEST_F(AreaAndAlignTest, AlignMovesTheBoxToTheOrigin) {
    struct Case {
        const char* name;
        double anchor;
        double strength;
        num2<double> expectedPosition;
    };
    // A 20 x 10 rectangle centred on the origin.
    const Case cases[] = {
        {"near edges on the origin", 1, 100, {0, 0}},
        {"centred", 0, 100, {-10, -5}},
        {"far edges on the origin", -1, 100, {-20, -10}},
        {"no strength", 1, 0, {-10, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* align = add("align");
        align->setAttr("x", Var(c.anchor));
        align->setAttr("y", Var(c.anchor));
        align->setAttr("strength", Var(c.strength));
        TestRectangle* shape = rectangle(20, 10);
        appendConnected(align, shape, "deformers");
        const orrery::Rect box = meshOf(shape, "polyMesh").fullBoundingBox();
        EXPECT_NEAR(box.position.x, c.expectedPosition.x, 1e-4);
        EXPECT_NEAR(box.position.y, c.expectedPosition.y, 1e-4);
    }
}

TEST_F(AreaAndAlignTest, AutoCropCutsFromTheChosenEdges) {
    struct Case {
        const char* name;
        num2<double> amount;
        double alignX;
        short circle;
        double expectedWidth;
        double expectedLeft;
    };
    // A 40 x 20 rectangle centred on the origin.
    const Case cases[] = {
        {"nothing cut", {0, 0}, 0, 0, 40, -20},
        {"nothing cut by the circle", {0, 0}, 0, 1, 40, -20},
        {"a quarter from the near edge", {25, 0}, 1, 0, 30, -10},
        {"a quarter from the far edge", {25, 0}, -1, 0, 30, -20},
        {"a quarter from both", {25, 0}, 0, 0, 30, -15},
        {"the whole width", {100, 0}, 0, 0, 0, 0},
        {"past the whole width, edges swapped", {150, 0}, 0, 0, 20, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* crop = add("autoCrop");
        crop->setAttr("cropAmount", Var(c.amount));
        crop->setAttr("alignX", Var(c.alignX));
        crop->setAttr("maskShapeMode", Var(c.circle));
        TestRectangle* shape = rectangle(40, 20);
        appendConnected(crop, shape, "deformers");
        const PolyMesh mesh = meshOf(shape, "polyMesh");
        if (c.expectedWidth == 0) {
            EXPECT_TRUE(mesh.geometry()->empty());
            continue;
        }
        const orrery::Rect box = mesh.fullBoundingBox();
        EXPECT_NEAR(box.size.x, c.expectedWidth, 1e-3);
        EXPECT_NEAR(box.position.x, c.expectedLeft, 1e-3);
        EXPECT_NEAR(box.size.y, 20, 1e-3);
    }
}

} // namespace

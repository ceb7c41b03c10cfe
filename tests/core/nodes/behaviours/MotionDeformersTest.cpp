#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

class MotionDeformersTest : public BehaviourGraphTest {};

TEST_F(MotionDeformersTest, PathfinderTravelsAlongTheOutline) {
    struct Case {
        const char* name;
        double travel;
        bool loop;
        num2<double> expected;
    };
    // A 100 x 40 rectangle as the path: it starts at its corner (-50, -20) and runs 280 units around.
    const Case cases[] = {
        {"start", 0, false, {-50, -20}},
        {"along the first side", 25, false, {20, -20}},
        {"looped past the end", 125, true, {20, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRectangle* path = rectangle(100, 40);
        NodeBase* pathfinder = add("pathfinder");
        connect(path, "id", pathfinder, "inputShape");
        pathfinder->setAttr("travel", Var(c.travel));
        pathfinder->setAttr("loop", Var(c.loop));
        const auto at = pulledAs<num3<double>>(pathfinder, "vector3");
        EXPECT_NEAR(at.x, c.expected.x, 1e-3);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3);
        EXPECT_EQ(at.z, 0.0);
    }
}

TEST_F(MotionDeformersTest, SquetchScalesAboutItsPin) {
    struct Case {
        const char* name;
        double amount;
        double expectedHeight;
    };
    for (const Case& c : {Case{"squashed to half", -100, 10}, Case{"stretched to twice", 100, 40},
                          Case{"unchanged", 0, 20}}) {
        SCOPED_TRACE(c.name);
        NodeBase* squetch = add("squetch");
        squetch->setAttr("amount", Var(c.amount));
        TestRectangle* shape = rectangle(20, 20);
        appendConnected(squetch, shape, "deformers");
        const orrery::Rect box = meshOf(shape, "polyMesh").fullBoundingBox();
        EXPECT_NEAR(box.size.y, c.expectedHeight, 1e-3);
        // The pin at the centre keeps the horizontal centre line.
        EXPECT_NEAR(box.position.y + box.size.y / 2, 0, 1e-3);
    }
}

TEST_F(MotionDeformersTest, SpringFollowsFromFrameToFrame) {
    NodeBase* spring = add("spring");
    TestRectangle* shape = rectangle(20, 20);
    appendConnected(spring, shape, "deformers");
    // The first evaluation, and every one at time 0, moves nothing.
    spring->setAttr("time", Var(0));
    EXPECT_NEAR(meshOf(shape, "polyMesh").fullBoundingBox().position.x, -10, 1e-6);
    shape->setAttr("position", Var(num3<double>{100, 0, 0}));
    spring->setAttr("time", Var(1));
    // Moved away, the spring lags behind its target on the next frame.
    const orrery::Rect lagging = meshOf(shape, "polyMesh").fullBoundingBox();
    EXPECT_TRUE(std::isfinite(lagging.position.x));
    spring->setAttr("time", Var(0));
    EXPECT_NEAR(meshOf(shape, "polyMesh").fullBoundingBox().position.x, -10, 1e-6);
}

} // namespace

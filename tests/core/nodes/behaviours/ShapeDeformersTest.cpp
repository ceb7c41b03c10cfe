#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

class ShapeDeformersTest : public BehaviourGraphTest {
protected:
    PolyMesh deformed(NodeBase* deformer, double width, double height) {
        TestRectangle* shape = rectangle(width, height);
        appendConnected(deformer, shape, "deformers");
        return meshOf(shape, "polyMesh");
    }
};

TEST_F(ShapeDeformersTest, BendKeepsThePinnedEdge) {
    struct Case {
        const char* name;
        short pin;
        double angle;
    };
    for (const Case& c : {Case{"left edge pinned", 1, 90}, Case{"right edge pinned", 2, 90}}) {
        SCOPED_TRACE(c.name);
        NodeBase* bend = add("bend");
        bend->setAttr("horizontalPin", Var(c.pin));
        bend->setAttr("bendAngle", Var(c.angle));
        const orrery::Path path = *deformed(bend, 100, 20).geometry();
        const double pinnedX = c.pin == 1 ? -50 : 50;
        // A point of the pinned edge is where it was before the bend.
        bool kept = false;
        for (int i = 0; i < path.pointCount(); ++i) {
            const num2<double> p = path.pointAt(i);
            kept = kept || (std::abs(p.x - pinnedX) < 1e-3 && std::abs(std::abs(p.y) - 10) < 1e-3);
        }
        EXPECT_TRUE(kept);
        // The curve turns the far end: the outline is no longer 20 high.
        EXPECT_GT(path.boundingRect().size.y, 40);
    }
}

TEST_F(ShapeDeformersTest, FlareWidensAlongTheRamp) {
    struct Case {
        const char* name;
        short direction;
        double startFlare;
        double expectedWidth;
    };
    // A 20 x 20 square; "startFlare" scales the end of the ramp at the largest y.
    const Case cases[] = {
        {"twice as wide at the far end", 0, 2, 40},
        {"no direction leaves the square", 2, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* flare = add("flare");
        flare->setAttr("direction", Var(c.direction));
        flare->setAttr("startFlare", Var(c.startFlare));
        flare->setAttr("endFlare", Var(1.0));
        const orrery::Rect box = deformed(flare, 20, 20).fullBoundingBox();
        EXPECT_NEAR(box.size.x, c.expectedWidth, 1e-3);
        EXPECT_NEAR(box.size.y, 20, 1e-3);
    }
}

TEST_F(ShapeDeformersTest, BoundingBoxConstraintFollowsAPointOfTheBounds) {
    struct Case {
        const char* name;
        double width;
        double height;
        num2<double> offset;
        num2<double> expected;
    };
    // The target is a 40 x 20 rectangle at (100, 50): its bounds run from (80, 40) to (120, 60).
    const Case cases[] = {
        {"first corner", 0, 0, {0, 0}, {80, 60}},
        {"centre", 50, 50, {0, 0}, {100, 50}},
        {"far corner", 100, 100, {0, 0}, {120, 40}},
        {"offset counts twice", 0, 0, {5, -3}, {90, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRectangle* target = rectangle(40, 20);
        target->setAttr("position", Var(num3<double>{100, 50, 0}));
        NodeBase* constraint = add("boundingBoxConstraint");
        connect(target, "id", constraint, "inputShape");
        constraint->setAttr("width", Var(c.width));
        constraint->setAttr("height", Var(c.height));
        constraint->setAttr("offset", Var(c.offset));
        const auto at = pulledAs<num3<double>>(constraint, "vector3");
        EXPECT_NEAR(at.x, c.expected.x, 1e-3);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3);
        EXPECT_EQ(at.z, 0.0);
    }
}

TEST_F(ShapeDeformersTest, RandomValuesAreSeededAndRepeatable) {
    const auto draw = [this](int seed, const char* sink, double minimum, double maximum) {
        NodeBase* random = add("random");
        random->setAttr("seed", Var(seed));
        random->setAttr("minimum", Var(minimum));
        random->setAttr("maximum", Var(maximum));
        random->setAttr("offset", Var(10.0));
        return pulledInto(random, "out", sink);
    };
    const double first = draw(1, "number", 0, 100).as<double>();
    EXPECT_EQ(draw(1, "number", 0, 100).as<double>(), first);
    EXPECT_NE(draw(2, "number", 0, 100).as<double>(), first);
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 110);
    // An empty range leaves the value as it was, offset and all.
    EXPECT_EQ(draw(1, "number", 5, 5).as<double>(), 0.0);
    // Without separate channels a pair has equal components and a colour is grey.
    const auto pair = draw(3, "vector", 0, 100).as<num2<double>>();
    EXPECT_EQ(pair.x, pair.y);
    const Color grey = draw(3, "colour", 0, 255).as<Color>();
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
}

TEST_F(ShapeDeformersTest, NoiseGeneratorsFillValuesAndLists) {
    for (const char* type : {"simplexNoise", "valueNoise", "cubicNoise", "cellularNoise"}) {
        SCOPED_TRACE(type);
        NodeBase* generator = add(type);
        generator->setAttr("minimum", Var(10.0));
        generator->setAttr("maximum", Var(0.0));
        generator->setAttr("stagger", Var(37.0));
        const double value = pulledAs<double>(generator, "number");
        EXPECT_GE(value, -1e-9);
        EXPECT_LE(value, 10 + 1e-9);
        const auto list = pullWith(generator, Var(std::vector<double>(3, 1.0))).as<std::vector<double>>();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_FALSE(list[0] == list[1] && list[1] == list[2]);
    }
    NodeBase* flow = add("flowFieldNoise");
    flow->setAttr("minimum", Var(5.0));
    flow->setAttr("maximum", Var(7.0));
    const double angle = pulledAs<double>(flow, "number");
    EXPECT_GE(angle, 0);
    EXPECT_LE(angle, 6.283185307179586);

    // A noise behaviour displaces a mesh through its generator; a closed outline stays closed.
    NodeBase* noise = add("noise");
    NodeBase* generator = add("simplexNoise");
    connect(generator, "id", noise, "generator");
    const orrery::Path path = *deformed(noise, 100, 50).geometry();
    ASSERT_GT(path.pointCount(), 0);
    EXPECT_TRUE(path.isClosed());
}

} // namespace

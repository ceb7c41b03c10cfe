#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

class RoundAndDivisionsTest : public BehaviourGraphTest {};

TEST_F(RoundAndDivisionsTest, RoundSnapsNumbersAndMakesThemWhole) {
    struct Case {
        const char* name;
        double value;
        double step;
        int mode;
        const char* sink;
        double expected;
    };
    const Case cases[] = {
        {"nearest", 7.3, 2, 0, "number", 8},
        {"up", 7.3, 2, 1, "number", 8},
        {"down", 7.3, 2, 2, "number", 6},
        {"quarter step made whole", 1.1, 0.25, 0, "number", 1},
        {"quarter step, ties away from zero", 1.4, 0.25, 0, "number", 2},
        {"into an int", -7.3, 2, 0, "whole", -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* round = add("round");
        round->setAttr("value", Var(c.value));
        round->setAttr("rounding", Var(c.step));
        round->setAttr("roundingMode", Var(short(c.mode)));
        const Var value = pulledInto(round, "out", c.sink);
        EXPECT_DOUBLE_EQ(value.type() == typeid(int) ? value.as<int>() : value.as<double>(), c.expected);
    }
    NodeBase* grey = add("round");
    grey->setAttr("value", Var(300.0));
    EXPECT_EQ(pulledAs<Color>(grey, "colour").argb, 0xff2c2c2cu);

    // A step of 0 leaves the asking value as it was.
    NodeBase* off = add("round");
    off->setAttr("rounding", Var(0.0));
    off->setAttr("value", Var(5.0));
    Attribute* out = off->getNodeAttribute("out");
    InputManager manager(out, nullptr, false);
    Var kept(2.5);
    manager.pullAttr(out, kept);
    EXPECT_EQ(kept.as<double>(), 2.5);
}

TEST_F(RoundAndDivisionsTest, RoundSnapsMeshPointsByAxisAndMode) {
    struct Case {
        const char* name;
        int mode;
        int axes;
        double left;
        double bottom;
    };
    // A 15 x 7 rectangle centred on the origin: corners at x -7.5, y -3.5, snapped to a step of 2.
    const Case cases[] = {
        {"both, nearest", 0, 2, -8, -4},
        {"x only, up", 1, 0, -6, -3.5},
        {"y only, down", 2, 1, -7.5, -4},
        {"unknown mode keeps the points", 3, 2, -7.5, -3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* round = add("round");
        round->setAttr("rounding", Var(2.0));
        round->setAttr("roundingMode", Var(short(c.mode)));
        round->setAttr("deformerMode", Var(short(c.axes)));
        TestRectangle* shape = rectangle(15, 7);
        appendConnected(round, shape, "deformers");
        const orrery::Rect box = meshOf(shape, "polyMesh").fullBoundingBox();
        EXPECT_DOUBLE_EQ(box.position.x, c.left);
        EXPECT_DOUBLE_EQ(box.position.y, c.bottom);
    }
}

TEST_F(RoundAndDivisionsTest, DivisionsAddPointsPerEdge) {
    struct Case {
        const char* name;
        int divisions;
        double maxLength;
        double strength;
        int expectedPoints;
    };
    // A 10 x 10 square: four points and four edges; the rebuilt outline draws its closing edge as a line
    // back to the start, one more point.
    const Case cases[] = {
        {"limited by the shortest piece", 4, 3, 100, 5 + 4 * 3},
        {"limited by the count", 2, 1, 100, 5 + 4 * 2},
        {"half strength halves the count", 4, 1, 50, 5 + 4 * 2},
        {"above full strength is full", 4, 3, 150, 5 + 4 * 3},
        {"edges no longer than the piece stay", 4, 10, 100, 5},
        {"no strength changes nothing", 4, 1, 0, 4},
        {"negative divisions add nothing", -3, 1, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* divide = add("addDivisions");
        divide->setAttr("divisions", Var(c.divisions));
        divide->setAttr("maxLength", Var(c.maxLength));
        divide->setAttr("strength", Var(c.strength));
        TestRectangle* shape = rectangle(10, 10);
        appendConnected(divide, shape, "deformers");
        const PolyMesh mesh = meshOf(shape, "polyMesh");
        EXPECT_EQ(mesh.geometry()->pointCount(), c.expectedPoints);
        const orrery::Rect box = mesh.fullBoundingBox();
        EXPECT_DOUBLE_EQ(box.size.x, 10);
    }
    // A huge count asked of a long edge is limited, with one warning.
    NodeBase* divide = add("addDivisions");
    divide->setAttr("divisions", Var(2'000'000'000));
    divide->setAttr("maxLength", Var(0.0));
    TestRectangle* shape = rectangle(1e6, 1e6);
    appendConnected(divide, shape, "deformers");
    EXPECT_EQ(meshOf(shape, "polyMesh").geometry()->pointCount(), 5 + 4 * 1'000'000);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.text.find("extra points per edge limited to 1000000") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

} // namespace

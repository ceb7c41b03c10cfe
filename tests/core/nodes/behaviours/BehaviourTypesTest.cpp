#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

const std::vector<std::string> kScalars{"number", "whole", "vector", "vector3", "colour", "flag", "choice"};

struct TypeCase {
    const char* type;
    std::vector<std::string> outputs;
    std::vector<std::string> heldTypes;
    bool deforms;
};

std::vector<TypeCase> typeCases() {
    std::vector<std::string> valuesAndLists = kScalars;
    valuesAndLists.push_back("list");
    std::vector<TypeCase> cases;
    for (const char* type : {"noise", "random", "oscillator", "stagger", "frame", "value", "modulate",
                             "colorBlend", "valueBlend"})
        cases.push_back({type, {"out"}, valuesAndLists, true});
    for (const char* type :
         {"squetch", "squashAndStretch", "spring", "morph", "bend", "flare", "motionStretch", "smoother"})
        cases.push_back({type, {"out"}, {}, true});
    cases.push_back({"round", {"out"}, kScalars, true});
    cases.push_back({"addDivisions", {"out"}, {}, true});
    cases.push_back({"align", {"out"}, {}, true});
    cases.push_back({"bevel", {"out"}, {}, true});
    cases.push_back({"subMesh", {"out"}, {}, true});
    cases.push_back({"boolean", {"out"}, {}, true});
    cases.push_back({"voxelize", {"out"}, {}, true});
    cases.push_back({"autoCrop", {"out"}, {}, true});
    cases.push_back({"areaRange", {"out"}, {"vector"}, false});
    cases.push_back({"areaRangeBase", {"out"}, {}, false});
    cases.push_back({"lookAt", {"out"}, {"number", "vector3"}, false});
    cases.push_back({"distance", {"out"}, kScalars, false});
    cases.push_back({"indexToColor", {"out"}, {"colour"}, false});
    cases.push_back({"value2", {"out"}, {"vector", "vector3"}, false});
    cases.push_back({"value3", {"out"}, {"vector3"}, false});
    cases.push_back({"pathfinder", {"out", "rotation"}, kScalars, true});
    cases.push_back({"sound", {"out", "maxDb", "length"}, kScalars, true});
    for (const char* type : {"simplexNoise", "valueNoise", "cubicNoise", "flowFieldNoise", "cellularNoise"})
        cases.push_back({type, {"out"}, valuesAndLists, false});
    // The stored scene format keeps "math" a number, so it feeds numeric attributes only.
    cases.push_back({"math", {"out"}, {"number", "whole", "flag", "choice"}, false});
    for (const char* type :
         {"math2", "math3", "comparison", "logic", "ifElse", "behaviourMixer", "boundingBoxConstraint"})
        cases.push_back({type, {"out"}, kScalars, false});
    cases.push_back({"valueArray", {"out"}, valuesAndLists, false});
    cases.push_back({"textArray", {"count"}, {"whole", "number"}, false});
    cases.push_back({"falloff", {"out"}, {"list"}, false});
    cases.push_back({"colorMaterial", {"out"}, {"fill"}, false});
    cases.push_back({"strokeMaterial", {"out"}, {"stroke"}, false});
    return cases;
}

class BehaviourTypesTest : public BehaviourGraphTest {};

TEST_F(BehaviourTypesTest, EveryTypeIsDefinedAndAnswersEachHeldType) {
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(registry.definition(c.type), nullptr);
        NodeBase* node = add(c.type);
        ASSERT_NE(dynamic_cast<ElementNode*>(node), nullptr);
        for (const std::string& output : c.outputs) {
            for (const std::string& held : c.heldTypes) {
                SCOPED_TRACE(output + " into " + held);
                EXPECT_TRUE(pulledInto(node, output, held).isValid());
            }
        }
        if (c.deforms)
            deformedRectangle(node);
    }
    NodeBase* falloff = add("falloff");
    meshOf(falloff, "polyMesh");
    for (const std::string& text : log.texts()) {
        EXPECT_EQ(text.find("doesn't exist"), std::string::npos) << text;
        EXPECT_EQ(text.find("Failed to find definition"), std::string::npos) << text;
    }
}

TEST_F(BehaviourTypesTest, DisabledBehavioursHandBackTheMeshAndValue) {
    const orrery::Rect plain = meshOf(rectangle(100, 50), "polyMesh").fullBoundingBox();
    for (const TypeCase& c : typeCases()) {
        if (!c.deforms)
            continue;
        SCOPED_TRACE(c.type);
        NodeBase* behaviour = add(c.type);
        behaviour->setAttr("on", Var(false));
        for (const char* amount : {"bendAngle", "amount", "frequency", "travel", "minimum", "maximum"})
            if (behaviour->getNodeAttribute(amount))
                behaviour->setAttr(amount, Var(40.0));
        const orrery::Rect box = deformedRectangle(behaviour).fullBoundingBox();
        EXPECT_EQ(box.position, plain.position);
        EXPECT_EQ(box.size, plain.size);
        EXPECT_EQ(pulledAs<double>(behaviour, "number"), 0.0);
    }
}

TEST_F(BehaviourTypesTest, MathOperationsAndTheirEdges) {
    struct Case {
        const char* name;
        short operation;
        double first;
        double second;
        double expected;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"whole remainder truncates both", 4, -7.9, 3.2, -1},
        {"smallest int over -1 has remainder 0", 4, double(INT_MIN), -1, 0},
        {"whole remainder by 0 gives the first", 4, 5, 0.4, 5},
        {"division by 0 divides by a thousandth", 3, 2, 0, 2000},
        {"larger of a number and NaN", 6, 3, nan, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* math = add("math");
        math->setAttr("operation", Var(c.operation));
        math->setAttr("first", Var(c.first));
        math->setAttr("second", Var(c.second));
        EXPECT_DOUBLE_EQ(pulledAs<double>(math, "number"), c.expected);
    }
}

TEST_F(BehaviourTypesTest, SettingsThatCannotStepLeaveValuesFinite) {
    // A frame counter in cycle mode without frames per second has no cycles to count.
    NodeBase* frame = add("frame");
    frame->setAttr("mode", Var(short(1)));
    frame->setAttr("fps", Var(0.0));
    frame->setAttr("time", Var(12));
    EXPECT_TRUE(std::isfinite(pulledAs<double>(frame, "number")));

    // A spring without mass does not move, and never stores a position that is not a number.
    NodeBase* spring = add("spring");
    spring->setAttr("mass", Var(0.0));
    TestRectangle* shape = rectangle(100, 50);
    appendConnected(spring, shape, "deformers");
    for (int time : {0, 1, 2, 3}) {
        SCOPED_TRACE(time);
        spring->setAttr("time", Var(time));
        const orrery::Rect box = meshOf(shape, "polyMesh").fullBoundingBox();
        EXPECT_TRUE(std::isfinite(box.position.x) && std::isfinite(box.position.y));
        EXPECT_TRUE(std::isfinite(box.size.x) && std::isfinite(box.size.y));
    }
}

} // namespace

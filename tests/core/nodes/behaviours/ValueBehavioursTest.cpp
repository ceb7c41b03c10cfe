#include "core/nodes/behaviours/ValueBehaviours.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using orrery::test::BehaviourGraphTest;

TEST(ModulatePattern, TokensRepeatOverIndices) {
    struct Case {
        const char* pattern;
        int index;
        double expected;
    };
    const Case cases[] = {
        {"5, 7,9", 4, 7}, {"1, 2.5; 3", 0, 1}, {"1, 2.5; 3", 1, 2.53}, {"1,,2", 1, 0},
        {"1,2,", 2, 1},   {"1-2", 0, 1},       {"abc", 3, 0},          {"", 0, 0},
        {"4,5,6", -1, 6}, {"x,8", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " at " + std::to_string(c.index));
        EXPECT_DOUBLE_EQ(orrery::modulatePatternValue(c.pattern, c.index), c.expected);
    }
}

class ValueBehavioursTest : public BehaviourGraphTest {};

TEST_F(ValueBehavioursTest, ValueScalesByStrengthAndAddsTheOffset) {
    struct Case {
        double strength;
        double expected;
    };
    for (const Case& c : {Case{100, 6}, Case{50, 3.5}}) {
        SCOPED_TRACE(c.strength);
        NodeBase* value = add("value");
        value->setAttr("strength", Var(c.strength));
        value->setAttr("value", Var(5.0));
        value->setAttr("offset", Var(1.0));
        EXPECT_DOUBLE_EQ(pulledAs<double>(value, "number"), c.expected);
    }
}

TEST_F(ValueBehavioursTest, PairsAndTriplesStoreByTheAskersType) {
    NodeBase* pair = add("value2");
    pair->setAttr("value", Var(num2<double>{1.9, -1.9}));
    NodeBase* sink = add("sink");
    connect(pair, "out", sink, "vector3");
    const auto triple = sink->getAttr("vector3").as<num3<double>>();
    EXPECT_EQ(triple.x, 1.9);
    EXPECT_EQ(triple.y, -1.9);
    EXPECT_EQ(triple.z, 0.0);

    NodeBase* three = add("value3");
    three->setAttr("value", Var(num3<double>{1, 2, 3}));
    three->setAttr("offset", Var(num3<double>{1, 1, 1}));
    const auto moved = pulledAs<num3<double>>(three, "vector3");
    EXPECT_EQ(moved.z, 4.0);
}

TEST_F(ValueBehavioursTest, ModulateByIndex) {
    struct Case {
        const char* name;
        int mode;
        double divisor;
        const char* pattern;
        double indexOffset;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"modulo", 0, 3, "", 0, {0, 1, 2, 0}},
        {"pass and fail", 1, 2, "", 0, {10, 20, 10, 20}},
        {"custom pattern", 2, 1, "5, 7,9", 0, {5, 7, 9, 5}},
        {"index offset rounds halves away", 0, 10, "", 1.5, {2, 3, 4, 5}},
        {"negative index offset", 0, 10, "", -1.5, {-2, -1, 0, 1}},
        {"cleaned to nothing", 2, 1, "abc", 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* modulate = add("modulate");
        modulate->setAttr("modulateMode", Var(short(c.mode)));
        modulate->setAttr("value", Var(c.divisor));
        modulate->setAttr("passValue", Var(10.0));
        modulate->setAttr("failValue", Var(20.0));
        modulate->setAttr("customPattern", Var(std::string(c.pattern)));
        modulate->setAttr("indexOffset", Var(c.indexOffset));
        Attribute* out = modulate->getNodeAttribute("out");
        for (int index = 0; index < 4; ++index) {
            InputManager manager(out, nullptr, false);
            const context::Scope<context::Index> at(manager, index);
            Var result(0.0);
            manager.pullAttr(out, result);
            EXPECT_DOUBLE_EQ(result.as<double>(), c.expected[size_t(index)]) << "index " << index;
        }
    }
    // Without an index the item counts as 0; a divisor of 0 leaves the value as it was.
    NodeBase* modulate = add("modulate");
    modulate->setAttr("value", Var(3.0));
    modulate->setAttr("offset", Var(7.0));
    EXPECT_DOUBLE_EQ(pulledAs<double>(modulate, "number"), 7.0);
    modulate->setAttr("value", Var(0.0));
    modulate->setAttr("modulateMode", Var(short(2)));
    Attribute* out = modulate->getNodeAttribute("out");
    InputManager manager(out, nullptr, false);
    Var kept(42.0);
    manager.pullAttr(out, kept);
    EXPECT_EQ(kept.as<double>(), 42.0);
}

} // namespace

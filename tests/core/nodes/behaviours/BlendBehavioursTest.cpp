#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::BehaviourGraphTest;

class BlendBehavioursTest : public BehaviourGraphTest {
protected:
    // A gradient from opaque red at 0 to opaque blue at 1.
    NodeBase* redToBlue() {
        NodeBase* blend = add("colorBlend");
        Attribute* stops = blend->getNodeAttribute("gradient");
        for (const auto& [position, colour] : {std::pair{0.0, 0xffff0000u}, std::pair{1.0, 0xff0000ffu}}) {
            const int index = int(stops->getChildren().size());
            stops->insertListIndex(index);
            const auto parts = stops->getChild(size_t(index))->getChildren();
            parts[1]->setValue(Var(position));
            parts[2]->setValue(Var(Color(colour)));
        }
        return blend;
    }
};

TEST_F(BlendBehavioursTest, ColourBlendPicksFromTheGradientByClampedStrength) {
    struct Case {
        const char* name;
        double strength;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"nothing picks the first colour", 0, 0xffff0000u},
        {"full strength the last", 100, 0xff0000ffu},
        {"above full is full", 250, 0xff0000ffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* blend = redToBlue();
        blend->setAttr("strength", Var(c.strength));
        EXPECT_EQ(pulledAs<Color>(blend, "colour").argb, c.expected);
    }
    // Numbers are not driven by a colour blend.
    NodeBase* blend = redToBlue();
    Attribute* out = blend->getNodeAttribute("out");
    InputManager manager(out, nullptr, false);
    Var number(3.0);
    manager.pullAttr(out, number);
    EXPECT_EQ(number.as<double>(), 3.0);
}

TEST_F(BlendBehavioursTest, ValueBlendMixesAndExtrapolates) {
    struct Case {
        const char* name;
        double strength;
        const char* sink;
        double expected;
    };
    const Case cases[] = {
        {"halfway", 50, "number", 15},
        {"past the second value", 150, "number", 25},
        {"converted for a whole number", 25, "whole", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* blend = add("valueBlend");
        blend->setAttr("firstValue", Var(10.0));
        blend->setAttr("secondValue", Var(20.0));
        blend->setAttr("strength", Var(c.strength));
        const Var value = pulledInto(blend, "out", c.sink);
        EXPECT_DOUBLE_EQ(value.type() == typeid(int) ? value.as<int>() : value.as<double>(), c.expected);
    }
}

} // namespace

#include "core/nodes/TransformNode.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using orrery::test::BehaviourGraphTest;

class TargetBehavioursTest : public BehaviourGraphTest {
protected:
    // The behaviour's output pulled as a number at the position, with a target at targetAt when given.
    double at(const char* type, num2<double> position, std::optional<num2<double>> targetAt, double strength,
              double offset) {
        NodeBase* behaviour = add(type);
        behaviour->setAttr("strength", Var(strength));
        behaviour->setAttr("offset", Var(offset));
        if (targetAt) {
            NodeBase* target = rectangle(10, 10);
            target->setAttr("position", Var(num3<double>{targetAt->x, targetAt->y, 0}));
            connect(target, "id", behaviour, "target");
        }
        Attribute* out = behaviour->getNodeAttribute("out");
        InputManager manager(out, nullptr, false);
        const context::Scope<context::Position> here(manager, position);
        Var result(0.0);
        manager.pullAttr(out, result);
        return result.as<double>();
    }
};

TEST_F(TargetBehavioursTest, LookAtAnglesFromTheTarget) {
    struct Case {
        const char* name;
        num2<double> position;
        std::optional<num2<double>> target;
        double strength;
        double expected;
    };
    const Case cases[] = {
        {"no strength", {30, 40}, num2<double>{0, 0}, 0, 95},
        {"straight left of the target", {-10, 5}, num2<double>{10, 5}, 100, 57.2958 * M_PI + 95},
        {"straight above", {10, 25}, num2<double>{10, 5}, 100, 57.2958 * M_PI / 2 + 95},
        {"unconnected target is the origin", {0, -3}, std::nullopt, 100, -57.2958 * M_PI / 2 + 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(at("lookAt", c.position, c.target, c.strength, 5), c.expected, 1e-9);
    }
}

TEST_F(TargetBehavioursTest, DistanceNeverBelowZero) {
    struct Case {
        const char* name;
        std::optional<num2<double>> target;
        double offset;
        double expected;
    };
    const Case cases[] = {
        {"to the target", num2<double>{3, 0}, 1, 5},
        {"unconnected target is the origin", std::nullopt, 0, 5},
        {"offset larger than the distance", num2<double>{3, 0}, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(at("distance", {3, 4}, c.target, 100, c.offset), c.expected);
    }
}

TEST_F(TargetBehavioursTest, IndexToColourSpreadsIndicesOverTheGradient) {
    struct Case {
        const char* name;
        std::optional<int> count;
        std::optional<int> index;
        bool useIndex;
        double value;
        bool reverse;
        int expectedRed;
    };
    // From black at 0 to red 200 at 1: the red channel tells the position.
    const Case cases[] = {
        {"fixed value", std::nullopt, std::nullopt, true, 0.25, false, 50},
        {"fixed value clamped", std::nullopt, std::nullopt, true, 1.5, false, 200},
        {"reversed", std::nullopt, std::nullopt, true, 0.25, true, 150},
        {"index of five", 5, 3, true, 0.9, false, 150},
        {"a single item takes the start", 1, 0, false, 0.7, false, 0},
        {"a single item reversed takes the end", 1, 0, false, 0.7, true, 200},
        {"no index keeps the value", 5, std::nullopt, true, 0.5, false, 100},
        {"no items clamps to the start", 0, 2, true, 0.5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* node = add("indexToColor");
        Attribute* stops = node->getNodeAttribute("gradient");
        for (const auto& [position, colour] : {std::pair{0.0, 0xff000000u}, std::pair{1.0, 0xffc80000u}}) {
            const int i = int(stops->getChildren().size());
            stops->insertListIndex(i);
            stops->getChild(size_t(i))->getChild(size_t(1))->setValue(Var(position));
            stops->getChild(size_t(i))->getChild(size_t(2))->setValue(Var(Color(colour)));
        }
        node->setAttr("useIndex", Var(c.useIndex));
        node->setAttr("value", Var(c.value));
        node->setAttr("reverse", Var(c.reverse));
        Attribute* out = node->getNodeAttribute("out");
        InputManager manager(out, nullptr, false);
        std::optional<context::Scope<context::Count>> count;
        std::optional<context::Scope<context::Index>> index;
        if (c.count)
            count.emplace(manager, *c.count);
        if (c.index)
            index.emplace(manager, *c.index);
        Var colour(Color(0xff00ff00u));
        manager.pullAttr(out, colour);
        EXPECT_NEAR(colour.as<Color>().red(), c.expectedRed, 1);
    }
}

} // namespace

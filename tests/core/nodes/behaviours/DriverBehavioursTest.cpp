#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;

class DriverBehavioursTest : public BehaviourGraphTest {};

TEST_F(DriverBehavioursTest, StaggerSpreadsOverTheRun) {
    struct Case {
        const char* name;
        std::optional<int> index;
        std::optional<int> count;
        double minimum;
        double maximum;
        double expected;
    };
    const Case cases[] = {
        {"middle of five", 2, 5, 0, 10, 6},
        {"no count gives the maximum", 2, std::nullopt, 0, 10, 10},
        {"a single item steps by one", 1, 1, 0, 10, 11},
        {"swapped range", 0, 5, 10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* stagger = add("stagger");
        setLinearGraph(stagger);
        stagger->setAttr("minimum", Var(c.minimum));
        stagger->setAttr("maximum", Var(c.maximum));
        stagger->setAttr("offset", Var(1.0));
        const bool withoutCount = !c.count;
        const double value = pullWith(stagger, Var(0.0), c.index, c.count).as<double>();
        EXPECT_DOUBLE_EQ(value, withoutCount ? c.maximum : c.expected);
    }

    struct ListCase {
        size_t held;
        std::vector<double> expected;
    };
    for (const ListCase& c :
         {ListCase{4, {0, 10.0 / 3, 20.0 / 3, 10}}, ListCase{1, {0, 10}}, ListCase{0, {0, 10}}}) {
        SCOPED_TRACE(c.held);
        NodeBase* stagger = add("stagger");
        setLinearGraph(stagger);
        stagger->setAttr("maximum", Var(10.0));
        const auto list = pullWith(stagger, Var(std::vector<double>(c.held, 7.0))).as<std::vector<double>>();
        ASSERT_EQ(list.size(), c.expected.size());
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_NEAR(list[i], c.expected[i], 1e-12);
    }
}

TEST_F(DriverBehavioursTest, FrameCountsFramesOrCycles) {
    struct Case {
        const char* name;
        int time;
        int startFrame;
        double value;
        double strength;
        double offset;
        short mode;
        double expected;
    };
    const Case cases[] = {
        {"linear", 10, 0, 2, 100, 1, 0, 21},
        {"before the start", 5, 8, 2, 50, 4, 0, 2},
        {"at the start", 8, 8, 2, 50, 4, 0, 4},
        {"cycles", 30, 0, 1, 100, 0, 1, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* frame = add("frame");
        setLinearGraph(frame);
        frame->setAttr("time", Var(c.time));
        frame->setAttr("startFrame", Var(c.startFrame));
        frame->setAttr("value", Var(c.value));
        frame->setAttr("strength", Var(c.strength));
        frame->setAttr("offset", Var(c.offset));
        frame->setAttr("mode", Var(c.mode));
        frame->setAttr("fps", Var(25.0));
        EXPECT_NEAR(pulledAs<double>(frame, "number"), c.expected, 1e-9);
    }
    NodeBase* frame = add("frame");
    frame->setAttr("time", Var(3));
    frame->setAttr("value", Var(0.5));
    EXPECT_EQ(pulledAs<int>(frame, "whole"), 2);
    const auto pair = pulledAs<num2<double>>(frame, "vector");
    EXPECT_EQ(pair.x, 1.5);
    EXPECT_EQ(pair.y, 1.5);
}

TEST_F(DriverBehavioursTest, MixerFoldsWeightedEntries) {
    struct Entry {
        double value;
        double weight;
        short mode;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        double expected;
    };
    const Case cases[] = {
        {"add", {{10, 100, 0}, {4, 50, 0}}, 12},
        {"subtract", {{10, 100, 0}, {4, 50, 3}}, 8},
        {"larger", {{3, 100, 2}, {7, 100, 2}}, 7},
        {"smaller from 0", {{3, 100, 1}, {7, 100, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* mixer = add("behaviourMixer");
        for (const Entry& entry : c.entries) {
            NodeBase* value = add("value");
            value->setAttr("value", Var(entry.value));
            const int index = appendConnected(value, mixer, "behaviour", "behaviour");
            const std::string at = "behaviour." + std::to_string(index);
            mixer->setAttr(at + ".weight", Var(entry.weight));
            mixer->setAttr(at + ".blendMode", Var(entry.mode));
        }
        EXPECT_DOUBLE_EQ(pulledAs<double>(mixer, "number"), c.expected);
    }

    struct BoolCase {
        double weight;
        bool expected;
    };
    for (const BoolCase& c : {BoolCase{100, true}, BoolCase{50, false}}) {
        SCOPED_TRACE(c.weight);
        NodeBase* mixer = add("behaviourMixer");
        NodeBase* value = add("value");
        value->setAttr("value", Var(0.6));
        const int index = appendConnected(value, mixer, "behaviour", "behaviour");
        mixer->setAttr("behaviour." + std::to_string(index) + ".weight", Var(c.weight));
        EXPECT_EQ(pulledAs<bool>(mixer, "flag"), c.expected);
    }
}

TEST_F(DriverBehavioursTest, OscillatorWaves) {
    struct Case {
        const char* name;
        short waveType;
        short trigType;
        double strength;
        bool strengthToZero;
        double expected;
    };
    // minimum 2, maximum 10, time 0 and frequency 0: the angle is 0.
    const Case cases[] = {
        {"cosine starts at the maximum", 0, 1, 100, true, 10},
        {"half strength blends toward the minimum", 0, 1, 50, false, 6},
        {"half strength toward zero", 0, 1, 50, true, 5},
        {"sine starts halfway", 0, 0, 100, true, 6},
        {"square starts high", 1, 0, 100, true, 10},
        {"triangle starts halfway", 2, 0, 100, true, 6},
        {"saw starts halfway", 3, 0, 100, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* oscillator = add("oscillator");
        oscillator->setAttr("minimum", Var(2.0));
        oscillator->setAttr("maximum", Var(10.0));
        oscillator->setAttr("frequency", Var(0.0));
        oscillator->setAttr("waveType", Var(c.waveType));
        oscillator->setAttr("trigType", Var(c.trigType));
        oscillator->setAttr("strength", Var(c.strength));
        oscillator->setAttr("strengthToZero", Var(c.strengthToZero));
        EXPECT_NEAR(pullWith(oscillator, Var(0.0), 0).as<double>(), c.expected, 1e-9);
    }
}

TEST_F(DriverBehavioursTest, FalloffWeighsPositions) {
    struct Case {
        const char* name;
        num2<double> position;
        double expected;
    };
    // An ellipse of radius 100 with a straight graph: the weight grows with the squared distance from
    // the position of the shape asking.
    const Case cases[] = {
        {"centre", {0, 0}, 0},
        {"halfway", {50, 0}, 0.25},
        {"on the edge", {0, 100}, 1},
        {"outside", {300, 0}, 1},
    };
    NodeBase* falloff = add("falloff");
    setLinearGraph(falloff);
    Attribute* out = falloff->getNodeAttribute("out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputManager manager(out, nullptr, false);
        const context::Scope<context::ShapePosition> at(manager, c.position);
        Var weights{std::vector<double>{}};
        manager.pullAttr(out, weights);
        ASSERT_EQ(weights.as<std::vector<double>>().size(), 1u);
        EXPECT_NEAR(weights.as<std::vector<double>>()[0], c.expected, 1e-9);
    }

    // A long list is weighed in parallel and equals the weights one by one.
    std::vector<num2<double>> positions;
    for (int i = 0; i < 3001; ++i)
        positions.push_back({double(i % 250) - 125, double(i / 250) * 10 - 60});
    InputManager manager(out, nullptr, false);
    const context::Scope<context::PositionVector> many(manager, positions);
    Var weights{std::vector<double>{}};
    manager.pullAttr(out, weights);
    const auto all = weights.as<std::vector<double>>();
    ASSERT_EQ(all.size(), positions.size());
    for (size_t i = 0; i < positions.size(); i += 97) {
        InputManager single(out, nullptr, false);
        const context::Scope<context::ShapePosition> at(single, positions[i]);
        Var one{std::vector<double>{}};
        single.pullAttr(out, one);
        EXPECT_EQ(one.as<std::vector<double>>().at(0), all[i]) << i;
    }

    falloff->setAttr("enabled", Var(false));
    InputManager off(out, nullptr, false);
    const context::Scope<context::ShapePosition> at(off, num2<double>{0, 0});
    Var none{std::vector<double>{0.5}};
    off.pullAttr(out, none);
    EXPECT_TRUE(none.as<std::vector<double>>().empty());
}

} // namespace

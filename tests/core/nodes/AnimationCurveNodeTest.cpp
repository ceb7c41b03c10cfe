#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/RigControlNode.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using orrery::EasingMode;
using orrery::KeyInterpolationType;
using orrery::test::NodeGraphTest;
using Infinity = AnimationCurveBase::CurveInfinityMethod;
using Type = AnimationCurveNode::CurveType;

struct Key {
    int frame;
    double value;
    KeyInterpolationType interpolation = KeyInterpolationType::Linear;
    num2<double> right{5, 0};
    num2<double> left{-5, 0};
    EasingMode easing = EasingMode::None;
};

class AnimationCurveNodeTest : public NodeGraphTest {
protected:
    AnimationCurveNode* curveWith(const std::vector<Key>& keys, NodeBase* parent = nullptr,
                                  NodeBase* layer = nullptr) {
        auto* curve = add<AnimationCurveNode>("animationCurve", parent);
        curve->currentLayer();
        addKeys(curve, keys, layer);
        return curve;
    }

    void addKeys(AnimationCurveNode* curve, const std::vector<Key>& keys, NodeBase* layer = nullptr) {
        for (const Key& key : keys) {
            KeyData data(true);
            data.set(key.value, key.right, key.left, key.interpolation, key.easing);
            addKey(curve, key.frame, data, layer);
        }
    }

    NodeBase* layer(AnimationCurveNode* curve, const std::string& name, double strength, int blendMode = 0) {
        NodeBase* node = add("keyframeLayer");
        node->setAttr("niceName", Var(name));
        node->setAttr("strength", Var(strength));
        node->setAttr("blendMode", Var(blendMode));
        appendConnected(node, curve, "animationLayers");
        return node;
    }

    double sample(AnimationCurveNode* curve, double time, Infinity post = Infinity(0),
                  Infinity pre = Infinity(0), Type type = AnimationCurveNode::Double) {
        return curve->sampleLayer(time, post, pre, type, "Default");
    }
};

TEST_F(AnimationCurveNodeTest, SamplingFollowsTheKeysAndTheInfinityMethods) {
    struct Case {
        const char* name;
        double time;
        int post;
        int pre;
        Type type;
        double expected;
    };
    const Case rising[] = {
        {"between the keys", 5, 0, 0, AnimationCurveNode::Double, 5},
        {"int curves round toward the earlier key", 5.5, 0, 0, AnimationCurveNode::Int, 5},
        {"after the last key", 15, 0, 0, AnimationCurveNode::Double, 10},
        {"before the first key", -5, 0, 0, AnimationCurveNode::Double, 0},
        {"looping", 13, 1, 0, AnimationCurveNode::Double, 3},
        {"looping onto a key", 20, 1, 0, AnimationCurveNode::Double, 10},
        {"looping with offset", 13, 2, 0, AnimationCurveNode::Double, 13},
        {"looping with offset onto a key", 20, 2, 0, AnimationCurveNode::Double, 20},
        {"looping with offset before", -3, 0, 2, AnimationCurveNode::Double, -3},
        {"oscillating", 12, 4, 0, AnimationCurveNode::Double, 8},
        {"oscillating in whole frames", 10.5, 4, 0, AnimationCurveNode::Double, 9},
        {"looping before", -3, 0, 1, AnimationCurveNode::Double, 7},
        {"oscillating before", -3, 0, 4, AnimationCurveNode::Double, 3},
        {"zero after", 11, 5, 0, AnimationCurveNode::Double, 0},
        {"zero before", -1, 0, 5, AnimationCurveNode::Double, 0},
        // The methods without a defined result after the last key hold its value, as method 0 does.
        {"method 3 after", 15, 3, 0, AnimationCurveNode::Double, 10},
        {"an unknown method after", 15, 9, 0, AnimationCurveNode::Double, 10},
        {"method 3 before", -5, 0, 3, AnimationCurveNode::Double, 0},
    };
    auto* up = curveWith({{0, 0}, {10, 10}});
    for (const Case& c : rising) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(sample(up, c.time, Infinity(c.post), Infinity(c.pre), c.type), c.expected);
    }
    auto* down = curveWith({{0, 10}, {10, 0}});
    EXPECT_DOUBLE_EQ(sample(down, 5.5, Infinity(0), Infinity(0), AnimationCurveNode::Int), 5);
    auto* single = curveWith({{4, 7}});
    for (double time : {-100.0, 4.0, 100.0})
        EXPECT_DOUBLE_EQ(sample(single, time, Infinity(1), Infinity(4)), 7);
    EXPECT_DOUBLE_EQ(sample(curveWith({}), 3), 0);
}

TEST_F(AnimationCurveNodeTest, KeysOnOneFrameHoldTheirValueUnderRepeatingMethods) {
    auto* curve = curveWith({{5, 2}, {5, 8}});
    for (int method : {1, 2, 4}) {
        SCOPED_TRACE(method);
        const double after = sample(curve, 9, Infinity(method), Infinity(0));
        const double before = sample(curve, 1, Infinity(0), Infinity(method));
        for (double value : {after, before}) {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_TRUE(value == 2 || value == 8) << value;
        }
    }
}

TEST_F(AnimationCurveNodeTest, SegmentsStepEaseOrFollowTheirBezierHandles) {
    using I = KeyInterpolationType;
    auto* step = curveWith({{0, 0, I::Step}, {10, 10}});
    EXPECT_EQ(sample(step, 9.9), 0);
    EXPECT_EQ(sample(step, 10), 10);

    auto* bezier = curveWith({{0, 0, I::Bezier, {5, 0}, {-5, 0}}, {10, 10, I::Bezier, {5, 0}, {-5, 0}}});
    EXPECT_NEAR(sample(bezier, 5), 5, 1e-3);
    EXPECT_LT(sample(bezier, 2), 2);
    EXPECT_GT(sample(bezier, 8), 8);
    EXPECT_NEAR(sample(bezier, 2) + sample(bezier, 8), 10, 1e-3);
    // On a Bezier segment a bool curve gives the curve's own value.
    EXPECT_NEAR(sample(bezier, 2, Infinity(0), Infinity(0), AnimationCurveNode::Bool), sample(bezier, 2),
                1e-9);

    auto* eased = curveWith({{0, 0, I::Bezier, {5, 0}, {-5, 0}, EasingMode(3)}, {10, 10, I::Bezier}});
    EXPECT_NEAR(sample(eased, 3), 10 * AnimationCurveBase::applyEasing(0.3, EasingMode(3), ""), 1e-9);

    auto* flat = curveWith({{0, 4, I::Bezier, {5, 0}, {-5, 0}}, {10, 4, I::Bezier, {5, 0}, {-5, 0}}});
    EXPECT_EQ(sample(flat, 3), 4);
    auto* flags = curveWith({{0, 0}, {10, 1}});
    EXPECT_EQ(sample(flags, 9, Infinity(0), Infinity(0), AnimationCurveNode::Bool), 0);
    EXPECT_EQ(sample(flags, 10, Infinity(0), Infinity(0), AnimationCurveNode::Bool), 1);
}

TEST_F(AnimationCurveNodeTest, TheOutputFollowsTimePercentAndOffset) {
    auto* curve = curveWith({{10, 0}, {20, 10}});
    curve->setAttr("time", Var(12.0));
    curve->setAttr("offset", Var(1.0));
    EXPECT_DOUBLE_EQ(curve->getAttr("out").as<double>(), 3);
    curve->setAttr("controlType", Var(1));
    curve->setAttr("percent", Var(50.0));
    EXPECT_DOUBLE_EQ(curve->getAttr("out").as<double>(), 6);
    EXPECT_DOUBLE_EQ(curve->remoteCompute(0, AnimationCurveBase::SamplingMode(0), false).as<double>(), 5);
    curve->setAttr("percent", Var(-1.0));
    EXPECT_DOUBLE_EQ(curve->getAttr("out").as<double>(), 3);

    // Computed into a flag, the value counts from 1 up.
    auto* switched = curveWith({{0, 0}, {1000, 1000}});
    for (const auto& [time, on] : {std::pair{0.999, false}, std::pair{1.0, true}}) {
        switched->setAttr("time", Var(time));
        Var flag{false};
        InputManager manager(switched->getNodeAttribute("out"), nullptr, false);
        switched->compute(flag, manager);
        EXPECT_EQ(flag.as<bool>(), on) << time;
    }
    curve->setCurveType(AnimationCurveNode::Int);
    EXPECT_EQ(curve->getDataType(), AnimationCurveNode::Int);
}

TEST_F(AnimationCurveNodeTest, RigControlsMixTheRestPoseWithTheExtremes) {
    auto* curve = curveWith({{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}});
    layer(curve, "Control Layer", 100);
    auto* rig = add<RigControlNode>("rigControl");
    connect(rig, "out", curve, "rigControlValues");
    curve->setAttr("controlType", Var(2));
    curve->setAttr("offset", Var(100.0));
    struct Case {
        num2<double> values;
        double expected;
    };
    for (const Case& c :
         {Case{{-0.5, 0}, 15}, Case{{1, 0}, 30}, Case{{0, 1}, 40}, Case{{0, -0.5}, 30}, Case{{-1, 1}, 50}}) {
        SCOPED_TRACE(c.expected);
        rig->setAttr("amount", Var(c.values));
        EXPECT_DOUBLE_EQ(curve->getAttr("out").as<double>(), c.expected + 100);
        EXPECT_DOUBLE_EQ(curve->remoteCompute(7, AnimationCurveBase::SamplingMode(0), true).as<double>(),
                         c.expected);
    }
    rig->setAttr("active", Var(false));
    curve->setAttr("time", Var(2.0));
    EXPECT_DOUBLE_EQ(curve->getAttr("out").as<double>(), 130);
    // Without a control layer a rig-driven curve gives only its offset.
    auto* bare = curveWith({{0, 10}, {4, 50}});
    bare->setAttr("controlType", Var(2));
    EXPECT_DOUBLE_EQ(bare->getAttr("out").as<double>(), 0);
}

TEST_F(AnimationCurveNodeTest, LayersAddUpByWeightAndReplaceBelowThem) {
    auto* comp = add<CompNode>("compNode");
    auto* curve = curveWith({{0, 10}, {10, 10}}, comp);
    NodeBase* upper = layer(curve, "Upper", 50);
    addKeys(curve, {{0, 4}, {10, 4}}, upper);
    NodeBase* control = layer(curve, "Control Layer", 0);
    addKeys(curve, {{0, 1}, {10, 1}}, control);
    const auto combined = [&](int mode) {
        return curve->sampleCurve(5, Infinity(0), Infinity(0), AnimationCurveNode::Double,
                                  AnimationCurveBase::SamplingMode(mode));
    };
    struct Case {
        const char* name;
        int blendMode;
        bool active;
        double strength;
        int mode;
        double expected;
    };
    const Case cases[] = {
        {"weighted layer adds, control layer at full weight", 0, true, 50, 0, 13},
        {"replacing layer discards what lies below", 1, true, 50, 0, 3},
        {"an inactive replacing layer leaves nothing", 1, false, 50, 0, 1},
        {"negative strength weighs nothing", 0, true, -20, 0, 11},
        {"mode 2: every layer but the control layer in full", 0, true, 50, 2, 14},
        {"mode 3: only layers named Default in full", 0, true, 50, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upper->setAttr("blendMode", Var(c.blendMode));
        upper->setAttr("active", Var(c.active));
        upper->setAttr("strength", Var(c.strength));
        EXPECT_DOUBLE_EQ(combined(c.mode), c.expected);
    }
    upper->setAttr("blendMode", Var(0));
    upper->setAttr("active", Var(true));
    upper->setAttr("strength", Var(50.0));
    // Mode 4 takes the composition's active layer alone; a layer the curve lacks gives 0.
    EXPECT_DOUBLE_EQ(combined(4), 10);
    connect(upper, "id", comp, "activeAnimationLayer");
    EXPECT_DOUBLE_EQ(combined(4), 4);
    graph.disconnectAttribute(comp->getNodeAttribute("activeAnimationLayer"));
    connect(add("keyframeLayer"), "id", comp, "activeAnimationLayer");
    EXPECT_DOUBLE_EQ(combined(4), 0);
    // Outside a composition nothing is taken alone and every layer node is weighted.
    graph.parentNode(curve, nullptr);
    EXPECT_DOUBLE_EQ(combined(4), 12);
}

TEST_F(AnimationCurveNodeTest, OffsettingKeyframesRaisesEverySegment) {
    using I = KeyInterpolationType;
    auto* curve = curveWith({{0, 0, I::Bezier, {4, 2}, {-4, -2}}, {10, 10, I::Bezier, {4, 2}, {-4, -2}}});
    const double before = sample(curve, 3);
    curve->offsetKeyframeValues(5);
    EXPECT_DOUBLE_EQ(sample(curve, 0), 5);
    EXPECT_DOUBLE_EQ(sample(curve, 10), 15);
    EXPECT_NEAR(sample(curve, 3), before + 5, 1e-9);
    add<AnimationCurveNode>("animationCurve")->offsetKeyframeValues(5);
}

} // namespace

#include "core/nodes/AnimationBaking.h"
#include "tests/core/graph/CurveTestSupport.h"
#include "tests/core/graph/KeyframeMapError.h"

#include "core/graph/Context.h"
#include "core/nodes/CompNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orrery::EasingMode;
using orrery::KeyframeMap;
using orrery::KeyInterpolationType;

// "out" = a + b t + c t^2 at t = "time" plus the evaluation's time offset, as a composition's time
// output gives it; "out2" is (out, 2 out).
class PolynomialNode : public NodeBase {
public:
    void setup() override {
        setNodeOutput("out", &PolynomialNode::calcOut);
        setNodeOutput("out2", &PolynomialNode::calcOut2);
        for (const char* output : {"out", "out2"})
            getNodeAttribute(output)->context().addContextRequests(
                {context::contextId<context::TimeOffset>()});
    }

private:
    double valueAt(InputManager& manager) {
        const double t = manager.value<double>(getActiveAttribute("time")) +
                         manager.contextValue<context::TimeOffset>(0.0);
        return getAttr("a").as<double>() + getAttr("b").as<double>() * t + getAttr("c").as<double>() * t * t;
    }
    void calcOut(Var& out, InputManager& manager) { out.set_value(valueAt(manager)); }
    void calcOut2(Var& out, InputManager& manager) {
        const double value = valueAt(manager);
        out.set_value(num2<double>{value, 2 * value});
    }
};

class AnimationBakingTest : public orrery::test::CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        NodeDefinition* polynomial = new NodeDefinition("polynomial");
        for (const char* id : {"a", "b", "c", "time", "out"})
            polynomial->addAttribute(id, "double");
        polynomial->addAttribute("out2", "double2");
        polynomial->getAttribute("out")->addTriggers({"a", "b", "c", "time"});
        polynomial->getAttribute("out2")->addTriggers({"a", "b", "c", "time"});
        polynomial->setCreator([] { return std::make_unique<PolynomialNode>(); });
        registry.registerDefinitions(polynomial);
        NodeDefinition* target = new NodeDefinition("target");
        target->addAttribute("value", "double");
        target->addAttribute("position", "double2");
        target->addAttribute("label", "string");
        registry.registerDefinitions(target);

        comp = add<CompNode>("compNode");
        driver = add("polynomial");
        node = add("target");
        connect(comp, "inTime", driver, "time");
        connect(driver, "out", node, "value");
    }

    // The value constraints keep "startFrame" before "endFrame"; baking must also cope with the ranges
    // they would not let through, which a fitted range can still give.
    void setRange(int start, int end) {
        comp->setAttr("fitRange", Var(start >= end));
        if (start < end) {
            comp->setAttr("startFrame", Var(start));
            comp->setAttr("endFrame", Var(end));
            return;
        }
        Attribute* constraints = comp->getNodeAttribute("rangeConstraints");
        while (!constraints->getChildren().empty())
            constraints->eraseListIndex(0);
        constraints->getChild(size_t(constraints->insertListIndex(-1)))
            ->setValue(Var(num2<int>{start, end + 1}));
    }

    void setPolynomial(double a, double b, double c) {
        driver->setAttr("a", Var(a));
        driver->setAttr("b", Var(b));
        driver->setAttr("c", Var(c));
    }

    KeyframeMap bake() { return orrery::bakeAnimation(comp, node->getNodeAttribute("value"), 0.01, 1); }

    CompNode* comp = nullptr;
    NodeBase* driver = nullptr;
    NodeBase* node = nullptr;
};

TEST(BakeStepsPerFrame, AboutAThousandSamplesPerBake) {
    const struct {
        int frames;
        int steps;
    } cases[] = {{1, 20}, {50, 20}, {51, 20},  {100, 10}, {999, 1}, {1000, 1},
                 {0, 1},  {-5, 1},  {5000, 1}, {67, 15},  {400, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(orrery::bakeStepsPerFrame(c.frames), c.steps) << c.frames;
}

TEST_F(AnimationBakingTest, FrameRangeLimits) {
    setPolynomial(0, 1, 0);
    struct Case {
        int start;
        int end;
        bool bakes;
        bool warns;
    };
    const Case cases[] = {
        {0, 4999, true, false}, {0, 5000, false, true}, {10, 5, false, false}, {3, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
        log.clear();
        setRange(c.start, c.end);
        EXPECT_EQ(!bake().empty(), c.bakes);
        EXPECT_EQ(log.contains(spdlog::level::warn, "Bake Animation: The frame range is too large to bake."),
                  c.warns);
        const std::optional<orrery::BakeRange> range = orrery::makeBakeRange(comp, node);
        EXPECT_EQ(range.has_value(), c.start <= c.end && c.end - c.start < 5000);
    }
    EXPECT_FALSE(orrery::makeBakeRange(nullptr, node));
    EXPECT_FALSE(orrery::makeBakeRange(comp, nullptr));

    setRange(10, 59);
    comp->setTime(20);
    const std::optional<orrery::BakeRange> range = orrery::makeBakeRange(comp, node);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->currentTime, 20);
    EXPECT_EQ(range->frameCount, 50);
    EXPECT_EQ(range->samplesPerFrame, 20);
    EXPECT_TRUE(range->valid);
}

TEST_F(AnimationBakingTest, ALinearRampBakesToTwoKeys) {
    setRange(10, 109);
    setPolynomial(5, 0.5, 0);
    const KeyframeMap keys = bake();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys.begin()->first, 10);
    EXPECT_EQ(keys.rbegin()->first, 109);
    EXPECT_NEAR(keys.at(10).numValue, 10, 1e-9);
    EXPECT_NEAR(keys.at(109).numValue, 59.5, 1e-9);
    EXPECT_EQ(keys.at(10).rightBez, (num2<double>{0, 0}));
    EXPECT_EQ(keys.at(109).leftBez, (num2<double>{0, 0}));
    EXPECT_EQ(keys.at(109).interpolation, KeyInterpolationType::Linear);
}

TEST_F(AnimationBakingTest, ACurveBakesToKeysThatFollowIt) {
    setRange(0, 60);
    setPolynomial(0, 0, 0.05);
    const KeyframeMap keys = bake();
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys.begin()->first, 0);
    EXPECT_EQ(keys.rbegin()->first, 60);
    // The bake's tolerance is 1% of the value range per frame of the range.
    EXPECT_LT(orrery::test::largestKeyError(keys, [](double t) { return 0.05 * t * t; }),
              0.01 * 180 / 61 * 4);
}

TEST_F(AnimationBakingTest, WhatDoesNotBake) {
    setRange(0, 20);
    setPolynomial(3, 0, 0);
    EXPECT_TRUE(bake().empty());
    EXPECT_TRUE(orrery::bakeAnimation(comp, node->getNodeAttribute("position"), 0.01, 1).empty());
    EXPECT_TRUE(orrery::bakeAnimation(nullptr, node->getNodeAttribute("value"), 0.01, 1).empty());
    EXPECT_TRUE(orrery::bakeAnimation(comp, nullptr, 0.01, 1).empty());

    // A child's parent with an input qualifies the child.
    connect(driver, "out2", node, "position");
    setPolynomial(0, 1, 0);
    EXPECT_EQ(orrery::bakeAnimation(comp, node->getNodeAttribute("position.y"), 0.01, 1).size(), 2u);

    // A curve bakes only when its timing is driven through "offset".
    NodeBase* curve = add("testCurve");
    NodeBase* other = add("target");
    connect(curve, "out", other, "value");
    addNumericKey(static_cast<AnimationCurveBase*>(curve), 0, 0);
    addNumericKey(static_cast<AnimationCurveBase*>(curve), 20, 10);
    EXPECT_TRUE(orrery::bakeAnimation(comp, other->getNodeAttribute("value"), 0.01, 1).empty());
    connect(driver, "out", curve, "offset");
    EXPECT_EQ(orrery::bakeAnimation(comp, other->getNodeAttribute("value"), 0.01, 1).size(), 2u);
}

TEST_F(AnimationBakingTest, TheCompositionsTimeComesBack) {
    comp->setAttr("inTime", Var(17.5));
    setRange(0, 30);
    setPolynomial(0, 1, 0);
    EXPECT_FALSE(bake().empty());
    EXPECT_EQ(comp->getAttr("inTime").as<double>(), 17.5);
    setPolynomial(4, 0, 0);
    EXPECT_TRUE(bake().empty());
    EXPECT_EQ(comp->getAttr("inTime").as<double>(), 17.5);
    EXPECT_TRUE(orrery::bakeAnimationForAnimationGraph(comp, node->getNodeAttribute("label"), 0, 0).empty());
    EXPECT_EQ(comp->getAttr("inTime").as<double>(), 17.5);
    EXPECT_FALSE(orrery::bakeAnimationForAnimationGraph(comp, node->getNodeAttribute("value"), 0, 0).empty());
    EXPECT_EQ(comp->getAttr("inTime").as<double>(), 17.5);
}

TEST_F(AnimationBakingTest, GraphEditorSamplesThePlaybackRange) {
    setRange(0, 100);
    comp->setAttr("playbackStart", Var(0));
    comp->setAttr("playbackEnd", Var(9));
    setPolynomial(1, 2, 0);
    const auto values = orrery::bakeAnimationForAnimationGraph(comp, node->getNodeAttribute("value"), 0, 0);
    ASSERT_EQ(values.size(), 10u);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(values[size_t(frame)].first, frame);
        EXPECT_DOUBLE_EQ(values[size_t(frame)].second.as<double>(), 1 + 2 * frame);
    }
    connect(driver, "out2", node, "position");
    const auto pairs = orrery::bakeAnimationForAnimationGraph(comp, node->getNodeAttribute("position"), 0, 0);
    ASSERT_EQ(pairs.size(), 10u);
    EXPECT_EQ(pairs[3].second.as<num2<double>>(), (num2<double>{7, 14}));
    EXPECT_TRUE(orrery::bakeAnimationForAnimationGraph(comp, node->getNodeAttribute("label"), 0, 0).empty());
    setRange(0, 6000);
    EXPECT_TRUE(orrery::bakeAnimationForAnimationGraph(comp, node->getNodeAttribute("value"), 0, 0).empty());
}

class KeyframeBakingTest : public AnimationBakingTest {
protected:
    void SetUp() override {
        AnimationBakingTest::SetUp();
        curve = add<AnimationCurveBase>("testCurve");
        animated = add("target");
        connect(curve, "out", animated, "value");
        setRange(0, 100);
    }

    KeyframeMap bakeKeys() {
        return orrery::bakeKeyframeAnimation(comp, animated->getNodeAttribute("value"), 0.005, 1);
    }

    AnimationCurveBase* curve = nullptr;
    NodeBase* animated = nullptr;
};

TEST_F(KeyframeBakingTest, EasedSegmentsBecomeBezierKeys) {
    addNumericKey(curve, 0, 0, KeyInterpolationType::Linear, EasingMode::EaseInOutCubic);
    addNumericKey(curve, 30, 30, KeyInterpolationType::Linear);
    addNumericKey(curve, 40, 10, KeyInterpolationType::Step);
    addNumericKey(curve, 50, 20, KeyInterpolationType::Linear, EasingMode::EaseOutQuad);
    addNumericKey(curve, 60, 0);
    const KeyframeMap keys = bakeKeys();
    EXPECT_TRUE(log.lines().empty());
    for (int frame : {0, 30, 40, 50, 60})
        EXPECT_EQ(keys.count(frame), 1u) << frame;
    // The step key is carried over unchanged; the linear segment leaves its key straight.
    EXPECT_EQ(keys.at(40).interpolation, KeyInterpolationType::Step);
    EXPECT_EQ(keys.at(40).numValue, 10);
    EXPECT_EQ(keys.at(30).rightBez, (num2<double>{0, 0}));
    for (const auto& [frame, key] : keys)
        EXPECT_EQ(key.easing, EasingMode::None) << frame;

    // The baked keys follow the eased segments.
    const auto eased = [this](double t) {
        return curve->remoteCompute(t, AnimationCurveBase::SamplingMode(0), false).as<double>();
    };
    KeyframeMap first(keys.begin(), keys.find(30));
    first.emplace(30, keys.at(30));
    EXPECT_LT(orrery::test::largestKeyError(first, eased), 0.3);
    EXPECT_GT(first.size(), 2u);
}

TEST_F(KeyframeBakingTest, WhatDoesNotBake) {
    EXPECT_TRUE(bakeKeys().empty());
    addNumericKey(curve, 0, 0, KeyInterpolationType::Linear, EasingMode::EaseInQuad);
    EXPECT_TRUE(bakeKeys().empty());
    EXPECT_TRUE(orrery::bakeKeyframeAnimation(comp, node->getNodeAttribute("value"), 0.005, 1).empty());
    EXPECT_TRUE(
        orrery::bakeKeyframeAnimation(nullptr, animated->getNodeAttribute("value"), 0.005, 1).empty());

    // A constant curve cannot be simplified: nothing is baked and nothing of earlier segments is kept.
    addNumericKey(curve, 10, 0);
    EXPECT_TRUE(bakeKeys().empty());
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "Bake Animation: Unable to further simplify this animation."));

    log.clear();
    addNumericKey(curve, 20, 5);
    setRange(0, 5000);
    EXPECT_TRUE(bakeKeys().empty());
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Bake Animation: The frame range is too large to bake."));
}

} // namespace

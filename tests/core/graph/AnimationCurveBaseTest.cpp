#include "core/graph/AnimationCurveBase.h"
#include "tests/core/graph/CurveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using orrery::EasingMode;
using orrery::KeyInterpolationType;

class AnimationCurveBaseTest : public orrery::test::CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        curve = add<AnimationCurveBase>("testCurve");
    }

    AnimationCurveBase* curve = nullptr;
};

TEST_F(AnimationCurveBaseTest, ACurveWithoutKeyframes) {
    EXPECT_EQ(curve->getKeyframeOnFrame(0), nullptr);
    EXPECT_EQ(curve->getNextKeyframeFromFrame(0), nullptr);
    EXPECT_EQ(curve->getPreviousKeyframeFromFrame(0), nullptr);
    EXPECT_EQ(curve->getKeyframeWithUID(1), nullptr);
    EXPECT_EQ(curve->getInterpolationType(0), KeyInterpolationType::Linear);
    EXPECT_TRUE(curve->layerKeyframes("Default").empty());
    EXPECT_TRUE(curve->layerKeyframes("").empty());
    EXPECT_EQ(curve->getPreInfinity(), AnimationCurveBase::Constant);
    EXPECT_EQ(curve->controlType(), AnimationCurveBase::Time);
}

TEST_F(AnimationCurveBaseTest, KeyframesAreOrderedByFrameAndFoundByFrameAndUid) {
    NodeBase* at20 = addNumericKey(curve, 20, 2);
    NodeBase* at0 = addNumericKey(curve, 0, 0);
    NodeBase* at10 = addNumericKey(curve, 10, 1);
    EXPECT_EQ(curve->getAttr("keyframesOrderCache").as<std::vector<int>>(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(curve->layerKeyframes("Default"), (std::vector<NodeBase*>{at0, at10, at20}));

    EXPECT_EQ(curve->getNextKeyframeFromFrame(10), at20);
    EXPECT_EQ(curve->getPreviousKeyframeFromFrame(10), at0);
    EXPECT_EQ(curve->getKeyframeOnFrame(10), at10);
    EXPECT_EQ(curve->getKeyframeOnFrame(15), nullptr);
    EXPECT_EQ(curve->getNextKeyframeFromFrame(20), nullptr);
    EXPECT_EQ(curve->getPreviousKeyframeFromFrame(0), nullptr);
    EXPECT_EQ(curve->getKeyframeWithUID(at10->getAttr("data").as<KeyData>().uid), at10);

    // Moving a key reaches the order through the element's internal inputs.
    at0->setAttr("timeOffset", Var(30.0));
    EXPECT_EQ(curve->layerKeyframes("Default"), (std::vector<NodeBase*>{at10, at20, at0}));
    EXPECT_EQ(curve->getNextKeyframeFromFrame(20), at0);
}

TEST_F(AnimationCurveBaseTest, UnconnectedElementsSortFirst) {
    curve->insertIndexForAttribute("keyframes", -1);
    NodeBase* key = addNumericKey(curve, 5, 0);
    curve->insertIndexForAttribute("keyframes", -1);
    const std::vector<int> order = curve->getAttr("keyframesOrderCache").as<std::vector<int>>();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(curve->layerKeyframes("Default"), (std::vector<NodeBase*>{key}));

    Var notAList(3.5);
    InputManager manager(curve->getNodeAttribute("keyframesOrderCache"), nullptr, true);
    curve->calcKeyframeOrder(notAList, manager);
    EXPECT_EQ(notAList.as<double>(), 3.5);
}

TEST_F(AnimationCurveBaseTest, InterpolationAtAFrame) {
    struct Case {
        KeyInterpolationType at10;
        KeyInterpolationType at20;
        int frame;
        KeyInterpolationType expected;
    };
    using K = KeyInterpolationType;
    const Case cases[] = {
        {K::Step, K::Bezier, 15, K::Step},     {K::Step, K::Linear, 15, K::Step},
        {K::Linear, K::Bezier, 15, K::Bezier}, {K::Bezier, K::Linear, 15, K::Bezier},
        {K::Linear, K::Linear, 15, K::Linear}, {K::Linear, K::Step, 15, K::Linear},
        {K::Step, K::Bezier, 10, K::Step},     {K::Linear, K::Bezier, 20, K::Bezier},
        {K::Linear, K::Step, 25, K::Step},     {K::Linear, K::Linear, -5, K::Bezier},
    };
    addNumericKey(curve, 0, 0, K::Bezier);
    NodeBase* at10 = addNumericKey(curve, 10, 1);
    NodeBase* at20 = addNumericKey(curve, 20, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        KeyData data = at10->getAttr("data").as<KeyData>();
        data.interpolation = c.at10;
        at10->setAttr("data", Var(data));
        data = at20->getAttr("data").as<KeyData>();
        data.interpolation = c.at20;
        at20->setAttr("data", Var(data));
        EXPECT_EQ(curve->getInterpolationType(c.frame), c.expected);
    }
}

TEST_F(AnimationCurveBaseTest, KeyframesBelongToTheirLayer) {
    NodeBase* layer = addLayer(curve);
    NodeBase* other = addLayer(curve);
    NodeBase* plain = addNumericKey(curve, 0, 0);
    KeyData data(true);
    NodeBase* layered = addKey(curve, 5, data, layer);
    EXPECT_EQ(curve->allLayerIds(), (std::vector<std::string>{"Default", layer->getId(), other->getId()}));
    EXPECT_EQ(curve->layerKeyframes("Default"), (std::vector<NodeBase*>{plain}));
    EXPECT_EQ(curve->layerKeyframes(layer->getId()), (std::vector<NodeBase*>{layered}));
    EXPECT_TRUE(curve->layerKeyframes(other->getId()).empty());
    EXPECT_TRUE(curve->layerKeyframes("unknown").empty());
    EXPECT_EQ(curve->defaultLayer(), layer);
    // Without an active layer the current layer is the one on element 0.
    EXPECT_EQ(curve->getKeyframeOnFrame(5), layered);
    EXPECT_EQ(curve->getKeyframeOnFrame(0), nullptr);
}

TEST_F(AnimationCurveBaseTest, TheCompositionsActiveLayerIsCurrentUnlessLayersAreDisabled) {
    auto* comp = add("compNode");
    NodeBase* first = addLayer(curve);
    NodeBase* active = addLayer(curve);
    EXPECT_EQ(curve->currentLayer(), first);
    connect(comp, "id", curve, "activeAnimationLayer");
    EXPECT_EQ(curve->currentLayer(), first);
    connect(active, "id", comp, "activeAnimationLayer");
    EXPECT_EQ(curve->currentLayer(), active);
    curve->setAttr("disableAnimationLayers", Var(true));
    EXPECT_EQ(curve->currentLayer(), first);
}

TEST_F(AnimationCurveBaseTest, LayerQueriesAppendAnElementToAnEmptyLayerList) {
    Attribute* layers = curve->getNodeAttribute("animationLayers");
    EXPECT_TRUE(layers->getChildren().empty());
    EXPECT_EQ(curve->currentLayer(), nullptr);
    EXPECT_EQ(layers->getChildren().size(), 1u);
    EXPECT_EQ(curve->defaultLayer(), nullptr);
    EXPECT_EQ(layers->getChildren().size(), 1u);
    EXPECT_EQ(curve->allLayerIds(), (std::vector<std::string>{"Default"}));
}

TEST_F(AnimationCurveBaseTest, ControlLayerAndControlNode) {
    addLayer(curve, "Layer 1");
    EXPECT_FALSE(curve->hasControlLayer());
    addLayer(curve, "Control Layer");
    EXPECT_TRUE(curve->hasControlLayer());

    EXPECT_EQ(curve->getControlNode(), nullptr);
    NodeBase* rig = add("rigControl");
    NodeBase* driver = add("testCurve");
    connect(driver, "out", curve, "percent");
    EXPECT_EQ(curve->getControlNode(), driver);
    connect(rig, "out", curve, "rigControlValues");
    EXPECT_EQ(curve->getControlNode(), rig);
}

TEST_F(AnimationCurveBaseTest, StoredSettings) {
    curve->setAttr("preInfinity", Var(short(4)));
    curve->setAttr("postInfinity", Var(short(5)));
    curve->setAttr("controlType", Var(2));
    EXPECT_EQ(curve->getPreInfinity(), AnimationCurveBase::Oscillate);
    EXPECT_EQ(int(curve->getPostInfinity()), 5);
    EXPECT_EQ(curve->controlType(), AnimationCurveBase::RigControl);
}

// The list a query returns is invalidated by the next query that rebuilds the index; code that walks one
// layer while asking about another works on a copy. Under ASan a walk of the reference itself fails.
TEST_F(AnimationCurveBaseTest, WalkingACopiedLayerWhileAnotherIsQueried) {
    std::vector<NodeBase*> layers;
    for (int i = 0; i < 3; ++i) {
        layers.push_back(add("keyframeLayer"));
        KeyData data(true);
        addKey(curve, i, data, layers.back());
    }
    for (int i = 0; i < 4; ++i)
        addNumericKey(curve, 10 + i, i);
    const AnimationCurveBase::KeyframeList walked = curve->layerKeyframes("Default");
    ASSERT_EQ(walked.size(), 4u);
    int frame = 10;
    for (NodeBase* key : walked) {
        // Each id is new to the index, so each query rebuilds it.
        const NodeBase* layer = layers[size_t(frame - 10) % layers.size()];
        EXPECT_EQ(curve->layerKeyframes(layer->getId()).size(), 1u);
        EXPECT_EQ(key->getAttr("frame").as<int>(), frame++);
        curve->reconfigure();
    }
}

TEST_F(AnimationCurveBaseTest, Easing) {
    struct Case {
        EasingMode mode;
        std::string expression;
        double expected;
    };
    const Case cases[] = {
        {EasingMode::None, "", 0.5},
        {EasingMode::EaseInQuad, "", 0.25},
        {EasingMode::Custom, "t * t", 0.25},
        {EasingMode::Custom, "x + t", 1.0},
        {EasingMode::Custom, "", 0.5},
        {EasingMode(35), "t * t", 0.5},
        {EasingMode(-1), "", 0.5},
        {EasingMode::EaseInBack, "", -0.375},
        {EasingMode::EaseInOutBounce, "", 0.5},
        {EasingMode::EaseInQuad, "t * 3", 0.25},
    };
    log.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_DOUBLE_EQ(AnimationCurveBase::applyEasing(0.5, c.mode, c.expression), c.expected);
    }
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(AnimationCurveBase::applyEasing(0.5, EasingMode::Custom, "t +* ("), 0.5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::err);
    EXPECT_EQ(log.lines()[0].text.rfind("Easing Expression Error: L1:", 0), 0u) << log.lines()[0].text;

    // The bounce family is clamped to [0, 1]; the elastic and back families are not.
    bool elasticLeaves = false;
    for (double t = -0.5; t <= 1.5; t += 0.01) {
        for (int mode : {31, 32, 33}) {
            const double eased = AnimationCurveBase::applyEasing(t, EasingMode(mode), "");
            EXPECT_GE(eased, 0.0);
            EXPECT_LE(eased, 1.0);
        }
        const double elastic = AnimationCurveBase::applyEasing(t, EasingMode::EaseOutElastic, "");
        elasticLeaves = elasticLeaves || elastic > 1.0 || elastic < 0.0;
    }
    EXPECT_TRUE(elasticLeaves);
}

} // namespace

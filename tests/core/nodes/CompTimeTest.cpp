#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ShapeNode.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using orrery::test::NodeGraphTest;

class CompTimeTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
    }

    num2<int> frameRange() const { return {comp->getStartFrame(), comp->getEndFrame()}; }
    num2<int> playbackRange() const { return {comp->getPlaybackStartFrame(), comp->getPlaybackEndFrame()}; }

    CompNode* comp = nullptr;
};

TEST_F(CompTimeTest, EvaluationTimeRunsAtTheRenderScaleWithinTheFrameRange) {
    comp->setRange({0, 100});
    struct Case {
        double scale;
        double inTime;
        double time;
        double uiTime;
    };
    for (const Case& c : {Case{1.0, 12.7, 12.7, 12.7}, Case{2.0, 30, 60, 30}, Case{2.0, 80, 100, 80},
                          Case{0.5, 150, 75, 100}, Case{0.5, 300, 150, 100}}) {
        SCOPED_TRACE(c.inTime);
        comp->timeScale = c.scale;
        comp->timeAttr()->setValue(Var(c.inTime));
        comp->getNodeAttribute("time")->markDirty(false);
        EXPECT_DOUBLE_EQ(comp->getAttr("time").as<double>(), c.time);
        EXPECT_DOUBLE_EQ(comp->getAttr("uiTime").as<double>(), c.uiTime);
    }
    comp->timeScale = 1.0;
}

struct TimeContext {
    const char* name;
    bool overridden;
    double origin;
    double offset;
    double percent;
    bool remapped;
    double time;
    double uiTime;
};

TEST_F(CompTimeTest, ReferencesAndRemappingSetTheTimeThroughTheEvaluation) {
    comp->setRange({10, 110});
    comp->setTime(40);
    // The remapping curve holds one key: the percentage of the range at every time.
    auto* curve = add<AnimationCurveNode>("animationCurve", comp);
    curve->currentLayer();
    NodeBase* key = addKey(curve, 0, 0.0);
    const TimeContext cases[] = {
        {"a shift in time", false, 0, 5, 0, false, 45, 45},
        {"inside a reference", true, 30, 5, 0, false, 35, 10},
        {"inside a reference, past the end", true, 300, 0, 0, false, 110, 10},
        {"remapped to half the range", false, 0, 5, 50, true, 55, 45},
        {"remapped past the range", false, 0, 5, 150, true, 105, 45},
        {"remapped before the range", false, 0, 0, -20, true, 10, 40},
    };
    for (const TimeContext& c : cases) {
        SCOPED_TRACE(c.name);
        KeyData data(true);
        data.numValue = c.percent;
        key->setAttr("data", Var(data));
        for (const auto& [output, expected] : {std::pair{"time", c.time}, std::pair{"uiTime", c.uiTime}}) {
            SCOPED_TRACE(output);
            InputManager manager(comp->getNodeAttribute(output), nullptr, false);
            std::optional<context::Scope<context::CompTimeOverride>> overridden;
            std::optional<context::Scope<context::TimeInOrigin>> origin;
            if (c.overridden) {
                overridden.emplace(manager, true);
                origin.emplace(manager, c.origin);
            }
            const context::Scope<context::TimeOffset> offset(manager, c.offset);
            std::optional<context::Scope<context::TimeRemapNode>> remap;
            if (c.remapped)
                remap.emplace(manager, std::pair<NodeBase*, NodeBase*>{curve, comp});
            // "time" asks for these contexts and is computed anew under them; "uiTime" does not ask, so it
            // shows them only when it is computed under them.
            comp->getNodeAttribute("uiTime")->markDirty(false);
            EXPECT_DOUBLE_EQ(manager.value<double>(comp->getNodeAttribute(output)), expected);
        }
    }
}

TEST_F(CompTimeTest, RangeConstraintsKeepThePlaybackRangeInsideTheFrameRange) {
    struct Case {
        const char* name;
        const char* attribute;
        int value;
        num2<int> frames;
        num2<int> playback;
    };
    const Case cases[] = {
        {"playback start at the end", "playbackStart", 10, {0, 10}, {9, 10}},
        {"playback start before the start", "playbackStart", -5, {0, 10}, {0, 10}},
        {"playback end past the end", "playbackEnd", 40, {0, 10}, {0, 10}},
        {"playback end at the start", "playbackEnd", 0, {0, 10}, {0, 1}},
        {"start past the end", "startFrame", 20, {20, 21}, {20, 21}},
        {"end before the start", "endFrame", -3, {-4, -3}, {-4, -3}},
        {"end inside the playback range", "endFrame", 6, {0, 6}, {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comp->setRange({0, 10});
        comp->setAttr(c.attribute, Var(c.value));
        EXPECT_EQ(frameRange(), c.frames);
        EXPECT_EQ(comp->getAttr("playbackStart").as<int>(), c.playback.x);
        EXPECT_EQ(comp->getAttr("playbackEnd").as<int>(), c.playback.y);
    }
    comp->setRange({50, 10});
    EXPECT_EQ(frameRange(), (num2<int>{10, 50}));
    EXPECT_EQ(playbackRange(), (num2<int>{10, 50}));
    // A connected end is never written by another attribute's constraint.
    NodeBase* source = add("compNode");
    connect(source, "endFrame", comp, "endFrame");
    comp->setAttr("startFrame", Var(300));
    EXPECT_EQ(comp->getAttr("endFrame").as<int>(), 249);
    // The frame numbers at the ends of the int range do not overflow.
    comp->setAttr("playbackEnd", Var(std::numeric_limits<int>::max()));
    comp->setAttr("playbackStart", Var(std::numeric_limits<int>::max()));
    EXPECT_EQ(comp->getAttr("playbackStart").as<int>(), std::numeric_limits<int>::max());
}

TEST_F(CompTimeTest, FittedRangesComeFromTheConstraintsAndDecideThePlaybackRange) {
    comp->setAttr("playbackStart", Var(100));
    comp->setAttr("fitRange", Var(true));
    Attribute* constraints = comp->getNodeAttribute("rangeConstraints");
    for (const num2<int> needed : {num2<int>{10, 50}, num2<int>{5, 20}}) {
        const int index = constraints->insertListIndex(-1);
        constraints->getChild(size_t(index))->setValue(Var(needed));
    }
    EXPECT_EQ(frameRange(), (num2<int>{5, 49}));
    EXPECT_EQ(playbackRange(), (num2<int>{5, 49}));
}

TEST_F(CompTimeTest, CompositionAccessorsReadTheirAttributes) {
    EXPECT_EQ(comp->getActiveAnimationLayer(), "Default");
    EXPECT_EQ(comp->getAudioNode(), nullptr);
    NodeBase* audio = add("folder");
    connect(audio, "id", comp, "activeAudioLayer");
    EXPECT_EQ(comp->getAudioNode(), audio);
    comp->setAttr("position", Var(num3<double>{50, 60, 0}));
    comp->setAttr("scale", Var(num2<double>{3, 3}));
    EXPECT_TRUE(comp->getAttr("transform").as<SkMatrix>().isIdentity());
    comp->setResolution({640, 480});
    comp->setFrameRate(30);
    EXPECT_EQ(comp->getResolution(), (num2<int>{640, 480}));
    EXPECT_EQ(comp->getFPS(), 30.0);
    EXPECT_NE(comp->getControlCenter(), nullptr);
    EXPECT_TRUE(comp->hitTestIgnoresClip());

    // A composition whose definition lacks the attributes changes nothing and reports nothing.
    NodeDefinition* bare = registry.definition("element")->createInherited("bareComp");
    bare->setCreator([] { return std::make_unique<CompNode>(); });
    registry.registerDefinitions(bare);
    auto* lacking = add<CompNode>("bareComp");
    log.clear();
    lacking->setResolution({10, 10});
    lacking->setFrameRate(12);
    lacking->setBackgroundColor(Color(0xff00ff00u));
    lacking->setRange({1, 2});
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(lacking->getBackground(), Color(0xff000000u));
}

} // namespace

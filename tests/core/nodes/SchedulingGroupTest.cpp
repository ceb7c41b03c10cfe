#include "core/nodes/SchedulingGroup.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/VisibilityCurve.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using orrery::test::NodeGraphTest;

// Outputs five times the index being scheduled and notes the count it saw.
class IndexTimesFive : public ElementNode {
public:
    void setup() override {
        Attribute* out = getActiveAttribute("out");
        out->context().addContextRequests(
            {context::contextId<context::Index>(), context::contextId<context::Count>()});
        out->context().setPullOnly();
        setNodeOutput("out", &IndexTimesFive::calcOut);
    }

    void calcOut(Var& out, InputManager& manager) {
        counts.push_back(manager.contextValue<context::Count>());
        out.set_value(5.0 * manager.contextValue<context::Index>());
    }

    std::vector<int> counts;
};

class SchedulingGroupTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        NodeDefinition* definition = registry.definition("element")->createInherited("indexTimesFive");
        definition->addAttribute("out", "double");
        definition->setCreator([] { return std::make_unique<IndexTimesFive>(); });
        registry.registerDefinitions(definition);
    }

    SchedulingGroup* group() { return add<SchedulingGroup>("schedulingGroup"); }

    // A rectangle visible from `first` for `length` frames, its curve and keys below it as the editors
    // place them. New layers go to the top of the list, so make them last to first.
    ShapeNode* layer(NodeBase* parent, int length, int first = 0) {
        auto* shape = rectangle(10, 10, parent);
        auto* curve = add<VisibilityCurve>("visibilityCurve", shape);
        graph.parentNode(addKey(curve, first, 1.0), shape);
        graph.parentNode(addKey(curve, first + length, -1.0), shape);
        connect(curve, "out", shape, "on");
        return shape;
    }

    static int visibleStart(ShapeNode* shape) {
        return shape->getVisCurve()->getAttr("range").as<num2<int>>().x;
    }

    static void schedule(SchedulingGroup* group) { group->getAttr("needUpdate"); }
};

TEST_F(SchedulingGroupTest, SequencingPlacesChildrenOneAfterAnother) {
    struct Case {
        const char* name;
        bool fromEnd;
        std::vector<int> starts;
    };
    for (const Case& c : {Case{"from the start frame", false, {10, 30, 50}},
                          Case{"from the end frame", true, {77, 57, 37}}}) {
        SCOPED_TRACE(c.name);
        auto* scheduler = group();
        scheduler->setAttr("startFrame", Var(10));
        scheduler->setAttr("endFrame", Var(100));
        scheduler->setAttr("overlap", Var(4.0));
        scheduler->setAttr("scheduleFromEnd", Var(c.fromEnd));
        std::vector<ShapeNode*> layers;
        for (int i = 0; i < 3; ++i)
            layers.insert(layers.begin(), layer(scheduler, 24));
        schedule(scheduler);
        for (size_t i = 0; i < layers.size(); ++i)
            EXPECT_EQ(visibleStart(layers[i]), c.starts[i]) << i;
        // Scheduling again with the same inputs gives the same offsets.
        schedule(scheduler);
        for (size_t i = 0; i < layers.size(); ++i)
            EXPECT_EQ(visibleStart(layers[i]), c.starts[i]) << i;
    }
}

TEST_F(SchedulingGroupTest, OffsetsComputedPerChildFromTheIndexContext) {
    auto* scheduler = group();
    scheduler->setAttr("sequencing", Var(false));
    auto* offsets = add<IndexTimesFive>("indexTimesFive");
    connect(offsets, "out", scheduler, "childOffset");
    std::vector<ShapeNode*> layers;
    for (int i = 0; i < 3; ++i)
        layers.insert(layers.begin(), layer(scheduler, 10, 7));
    offsets->counts.clear();
    schedule(scheduler);
    for (size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(visibleStart(layers[i]), int(i) * 5) << i;
    EXPECT_EQ(offsets->counts, (std::vector<int>{3, 3, 3}));
}

TEST_F(SchedulingGroupTest, ModesLeaveOutOrScheduleInPlace) {
    auto* scheduler = group();
    auto* inPlace = add<GroupNode>("group", scheduler);
    inPlace->setAttr("schedulingGroupMode", Var(short(2)));
    auto* left = layer(scheduler, 10);
    left->setAttr("schedulingGroupMode", Var(short(1)));
    inPlace->setHierarchyOffset(3);
    left->setHierarchyOffset(-4);
    auto* second = layer(inPlace, 10);
    auto* first = layer(inPlace, 10);
    auto* before = layer(scheduler, 10);
    schedule(scheduler);
    // Order: before, (left out), the in-place group's children in its place; they are placed in that
    // group's time, which keeps its own offset of 3.
    EXPECT_EQ(visibleStart(before), 0);
    EXPECT_EQ(visibleStart(first), 13);
    EXPECT_EQ(visibleStart(second), 23);
    EXPECT_EQ(inPlace->getRelativeHierarchyOffset(), 3);
    EXPECT_EQ(left->getRelativeHierarchyOffset(), -4);
    EXPECT_TRUE(scheduler->controls(before));
    EXPECT_TRUE(scheduler->controls(left));
    EXPECT_FALSE(scheduler->controls(first));
}

TEST_F(SchedulingGroupTest, ShapesOnlyIgnoresTheExcludeListWhichControlsStillHonours) {
    auto* scheduler = group();
    auto* excluded = layer(scheduler, 10);
    auto* folder = add("folder", scheduler);
    auto* kept = layer(scheduler, 10);
    appendConnected(excluded, scheduler, "excludeList");
    schedule(scheduler);
    EXPECT_EQ(visibleStart(kept), 0);
    EXPECT_EQ(visibleStart(excluded), 0);
    EXPECT_FALSE(scheduler->controls(excluded));
    EXPECT_TRUE(scheduler->controls(folder));

    scheduler->setAttr("shapesOnly", Var(true));
    schedule(scheduler);
    EXPECT_EQ(visibleStart(kept), 0);
    EXPECT_EQ(visibleStart(excluded), 10);
    EXPECT_FALSE(scheduler->controls(excluded));
    EXPECT_FALSE(scheduler->controls(folder));
}

TEST_F(SchedulingGroupTest, OrderingByNameAndFlip) {
    auto* scheduler = group();
    std::vector<ShapeNode*> byName;
    for (const char* name : {"C", "a", "b"}) {
        auto* shape = layer(scheduler, 10);
        orrery::setNiceName(shape, name);
        byName.push_back(shape);
    }
    scheduler->setAttr("orderingPolicy", Var(short(1)));
    schedule(scheduler);
    EXPECT_EQ(visibleStart(byName[0]), 0);
    EXPECT_EQ(visibleStart(byName[1]), 10);
    EXPECT_EQ(visibleStart(byName[2]), 20);
    scheduler->setAttr("flipOrder", Var(true));
    schedule(scheduler);
    EXPECT_EQ(visibleStart(byName[0]), 20);
    EXPECT_EQ(visibleStart(byName[2]), 0);
}

TEST_F(SchedulingGroupTest, OffsetsRoundHalvesAwayFromZeroAndChildrenWithoutCurvesAddNothing) {
    auto* scheduler = group();
    scheduler->setAttr("sequencing", Var(false));
    auto* plain = rectangle(10, 10, scheduler);
    struct Case {
        double offset;
        double rounded;
    };
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.4, 2}, Case{-0.5, -1}}) {
        SCOPED_TRACE(c.offset);
        scheduler->setAttr("childOffset", Var(c.offset));
        schedule(scheduler);
        EXPECT_EQ(plain->getRelativeHierarchyOffset(), c.rounded);
    }

    auto* sequence = group();
    sequence->setAttr("startFrame", Var(5));
    auto* last = layer(sequence, 10);
    auto* bare = rectangle(10, 10, sequence);
    auto* firstLayer = layer(sequence, 10);
    schedule(sequence);
    EXPECT_EQ(visibleStart(firstLayer), 5);
    EXPECT_EQ(bare->getRelativeHierarchyOffset(), 15);
    EXPECT_EQ(visibleStart(last), 15);
}

TEST_F(SchedulingGroupTest, AHiddenGroupSchedulesNothingButStillResets) {
    auto* scheduler = group();
    auto* shape = layer(scheduler, 10, 6);
    scheduler->setAttr("startFrame", Var(20));
    schedule(scheduler);
    EXPECT_EQ(visibleStart(shape), 20);
    scheduler->setAttr("hidden", Var(true));
    scheduler->setAttr("startFrame", Var(40));
    schedule(scheduler);
    EXPECT_EQ(visibleStart(shape), 20);
    EXPECT_FALSE(scheduler->controls(shape));
    scheduler->getAttr("needReset");
    // The first visible frame goes to the parent's time zero.
    EXPECT_EQ(visibleStart(shape), 0);
    EXPECT_EQ(shape->getRelativeHierarchyOffset(), -6);
}

// With a delegate the graph schedules after each change by itself, and settles.
TEST_F(SchedulingGroupTest, ALongerChildMovesTheNextOneWhenTheGraphSchedules) {
    orrery::test::ChangeJournal journal;
    graph.setCallbackDelegate(&journal);
    auto* scheduler = group();
    auto* second = layer(scheduler, 10);
    auto* first = layer(scheduler, 10);
    schedule(scheduler);
    ASSERT_EQ(visibleStart(second), 10);
    NodeBase* offKey = nullptr;
    for (NodeBase* child : first->hierarchy()->getChildNodes()) {
        if (child->getType() == "keyframe" && child->getAttr("timeOffset").as<double>() == 10)
            offKey = child;
    }
    ASSERT_NE(offKey, nullptr);
    offKey->setAttr("timeOffset", Var(16.0));
    EXPECT_EQ(visibleStart(first), 0);
    EXPECT_EQ(visibleStart(second), 16);
    graph.setCallbackDelegate(nullptr);
}

TEST_F(SchedulingGroupTest, AnUnchangedScheduleLeavesTheKeyframesClean) {
    auto* scheduler = group();
    auto* shape = layer(scheduler, 10);
    scheduler->setAttr("startFrame", Var(8));
    schedule(scheduler);
    ASSERT_EQ(visibleStart(shape), 8);
    std::vector<Attribute*> frames;
    for (NodeBase* child : shape->hierarchy()->getChildNodes()) {
        if (child->getType() == "keyframe")
            frames.push_back(child->getNodeAttribute("frame"));
    }
    ASSERT_EQ(frames.size(), 2u);
    schedule(scheduler);
    for (Attribute* frame : frames)
        EXPECT_FALSE(frame->isDirty());
}

} // namespace

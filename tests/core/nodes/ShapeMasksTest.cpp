#include "core/nodes/CompNode.h"
#include "core/nodes/CompositionReference.h"
#include "core/nodes/GroupNode.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

class ShapeMasksTest : public NodeGraphTest {
protected:
    int addMask(NodeBase* mask, NodeBase* shape, int mode) {
        const int index = appendConnected(mask, shape, "masks", "shape");
        shape->setAttr("masks." + std::to_string(index) + ".mode", Var(mode));
        return index;
    }

    orrery::Path clipOf(ShapeNode* shape) { return *meshOf(shape, "maskCache").geometry(); }
};

TEST_F(ShapeMasksTest, MasksCombineWithTheCompositionFrameInTheShapesOwnSpace) {
    struct Case {
        const char* name;
        bool inComposition;
        int mode;
        std::vector<num2<double>> inside;
        std::vector<num2<double>> outside;
    };
    // The mask straddles the right edge of the frame at x = 960; the shape sits at x = 100.
    const Case cases[] = {
        {"union in a composition", true, 0, {{-100, 0}, {855, 0}, {900, 0}}, {{-1100, 0}}},
        {"intersection in a composition", true, 2, {{855, 0}}, {{900, 0}, {0, 0}}},
        {"difference in a composition", true, 1, {{0, 0}, {-1000, 0}}, {{855, 0}, {900, 0}}},
        {"union outside a composition", false, 0, {{855, 0}, {900, 0}}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* comp = c.inComposition ? add<CompNode>("compNode") : nullptr;
        auto* shape = rectangle(10, 10, comp);
        shape->setAttr("position", Var(num3<double>{100, 0, 0}));
        auto* mask = rectangle(100, 100, comp);
        mask->setAttr("position", Var(num3<double>{960, 0, 0}));
        addMask(mask, shape, c.mode);
        const orrery::Path clip = clipOf(shape);
        for (const num2<double>& point : c.inside)
            EXPECT_TRUE(clip.contains(point)) << point.x;
        for (const num2<double>& point : c.outside)
            EXPECT_FALSE(clip.contains(point)) << point.x;
        EXPECT_TRUE(shape->hasClippingMask());
        EXPECT_FALSE(meshOf(shape, "polyMesh").clippingMask().empty());
    }
}

TEST_F(ShapeMasksTest, MasksThatLeaveNothingClipTheWholeShapeAway) {
    struct Case {
        const char* name;
        std::vector<std::pair<num2<double>, int>> masks;
    };
    const Case cases[] = {
        {"intersection outside a composition", {{{0, 0}, 2}}},
        {"difference outside a composition", {{{0, 0}, 1}}},
        {"two intersections that do not overlap", {{{-50, 0}, 0}, {{50, 0}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shape = rectangle(10, 10);
        for (const auto& [position, mode] : c.masks) {
            auto* mask = rectangle(20, 20);
            mask->setAttr("position", Var(num3<double>{position.x, position.y, 0}));
            addMask(mask, shape, mode);
        }
        const orrery::Path clip = clipOf(shape);
        EXPECT_FALSE(clip.empty());
        EXPECT_EQ(clip.controlPointRect().size, (num2<double>{0, 0}));
        EXPECT_FALSE(clip.contains({0, 0}));
    }
}

TEST_F(ShapeMasksTest, DisabledOrMissingMasksDoNotClip) {
    auto* shape = rectangle(10, 10);
    EXPECT_TRUE(clipOf(shape).empty());
    const int index = addMask(rectangle(20, 20), shape, 0);
    EXPECT_FALSE(clipOf(shape).empty());
    shape->setAttr("masks." + std::to_string(index) + ".enabled", Var(false));
    EXPECT_TRUE(clipOf(shape).empty());
    EXPECT_FALSE(shape->hasClippingMask());
    EXPECT_TRUE(meshOf(shape, "fullShape").clippingMask().empty());
}

TEST_F(ShapeMasksTest, AMaskAboveTheShapeGivesItsOwnMeshNotItsFullShape) {
    // Connected first: the connection rules refuse what looks like a cycle through the group's full shape.
    auto* group = add<GroupNode>("group");
    auto* shape = rectangle(10, 10);
    addMask(group, shape, 0);
    graph.parentNode(shape, group);
    // The group's own mesh has no outline: the union leaves nothing.
    EXPECT_EQ(clipOf(shape).controlPointRect().size, (num2<double>{0, 0}));

    // A composition reference clips by the frame of the composition it holds.
    if (!registry.definition("testReference")) {
        NodeDefinition* definition = registry.definition("shape")->createInherited("testReference");
        definition->setCreator([] { return std::make_unique<CompositionReference>(); });
        registry.registerDefinitions(definition);
    }
    auto* reference = add<CompositionReference>("testReference");
    orrery::Path frame;
    frame.addScreenRect({-5, -5}, {10, 10});
    PolyMesh held;
    PolyMesh origin(frame);
    origin.setClippingMask(frame);
    held.addSubmesh(origin);
    reference->getNodeAttribute("fullShape")->context().setPullOnly();
    reference->setAttr("polyMesh", Var(held));
    auto* masked = rectangle(100, 100);
    addMask(reference, masked, 0);
    EXPECT_EQ(clipOf(masked).controlPointRect().size, (num2<double>{10, 10}));
}

TEST_F(ShapeMasksTest, TrackMattesAreGatheredIntoTheShapesSpace) {
    auto* shape = rectangle(10, 10);
    shape->setAttr("position", Var(num3<double>{30, 0, 0}));
    PolyMesh none = meshOf(shape, "matteCache");
    EXPECT_TRUE(none.submeshes.empty());
    EXPECT_EQ(none.trackMatteMode, orrery::MattePainted);

    auto* matte = rectangle(20, 20);
    matte->setAttr("position", Var(num3<double>{0, 5, 0}));
    matte->setAttr("opacity", Var(50.0));
    appendConnected(matte, shape, "trackMattes", "shape");
    shape->setAttr("matteMode", Var(2));
    const PolyMesh mattes = meshOf(shape, "matteCache");
    ASSERT_EQ(mattes.submeshes.size(), 1u);
    EXPECT_DOUBLE_EQ(mattes.submeshes.front().opacity(), 0.5);
    EXPECT_EQ(mattes.submeshes.front().transform(), SkMatrix::Translate(0, 5));
    EXPECT_EQ(mattes.transform(), SkMatrix::Translate(-30, 0));
    EXPECT_EQ(mattes.trackMatteMode, orrery::MatteLuma);
    const PolyMesh full = meshOf(shape, "fullShape");
    EXPECT_TRUE(full.hasTrackMatte());
    EXPECT_EQ(full.trackMatteMode, orrery::MatteLuma);
    EXPECT_TRUE(meshOf(shape, "polyMesh").hasTrackMatte());
}

} // namespace

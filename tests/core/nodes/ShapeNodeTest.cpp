#include "core/nodes/CompNode.h"
#include "core/nodes/ComponentNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/PlanarCamera.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestFilter;
using orrery::test::TestMover;
using orrery::test::TestRectangle;

class ShapeNodeTest : public NodeGraphTest {
protected:
    TestMover* mover(std::vector<std::string>& journal, num2<double> amount = {1, 0}) {
        auto* node = add<TestMover>("testMover");
        node->journal = &journal;
        node->setAttr("amount", Var(amount));
        return node;
    }

    TestFilter* filter(std::vector<std::string>& journal) {
        auto* node = add<TestFilter>("testFilter");
        node->journal = &journal;
        return node;
    }
};

TEST_F(ShapeNodeTest, BlendModeKeepsOnlyTheModesShapesCanDraw) {
    auto* shape = rectangle(1, 1);
    struct Case {
        short written;
        short stored;
    };
    for (const Case& c : {Case{2, 3}, Case{29, 3}, Case{0, 3}, Case{-1, 3}, Case{30, 30}, Case{31, 31},
                          Case{28, 28}, Case{14, 14}, Case{1, 1}}) {
        SCOPED_TRACE(c.written);
        shape->setAttr("blendMode", Var(c.written));
        EXPECT_EQ(shape->getAttr("blendMode").as<short>(), c.stored);
        EXPECT_EQ(shape->getBlendMode(), c.stored);
    }
}

TEST_F(ShapeNodeTest, ClippingModesOtherThanOneAndTwoClipAntiAliased) {
    auto* shape = rectangle(1, 1);
    struct Case {
        int written;
        orrery::Clip clip;
    };
    for (const Case& c :
         {Case{0, orrery::ClipAntiAliased}, Case{1, orrery::ClipInLayer}, Case{2, orrery::ClipAliased},
          Case{5, orrery::ClipAntiAliased}, Case{-1, orrery::ClipAntiAliased}}) {
        SCOPED_TRACE(c.written);
        shape->getNodeAttribute("clippingMode")->setValue(Var(c.written));
        EXPECT_EQ(shape->clippingMode(), c.clip);
        EXPECT_EQ(shape->clipMode(), c.clip);
        EXPECT_EQ(meshOf(shape, "fullShape").clippingMode, c.clip);
        EXPECT_EQ(meshOf(shape, "renderShape").clippingMode, c.clip);
    }
}

TEST_F(ShapeNodeTest, AFrozenShapeIsNotEvaluatedUnlessTheCompositionTimeIsOverridden) {
    auto* shape = rectangle(4, 4);
    EXPECT_EQ(meshOf(shape, "polyMesh").geometry()->controlPointRect().size.x, 4.0);
    shape->setAttr("frozen", Var(true));
    shape->setAttr("size", Var(num2<double>{9, 9}));
    EXPECT_EQ(meshOf(shape, "polyMesh").geometry()->controlPointRect().size.x, 4.0);
    InputManager manager(shape->getNodeAttribute("polyMesh"), nullptr, false);
    EXPECT_TRUE(shape->isFrozen(manager));
    EXPECT_FALSE(shape->isUsed(manager));
    const context::Scope<context::CompTimeOverride> overridden(manager, true);
    EXPECT_FALSE(shape->isFrozen(manager));
    Var mesh{PolyMesh()};
    shape->calcShape(mesh, manager);
    EXPECT_EQ(mesh.as<PolyMesh>().geometry()->controlPointRect().size.x, 9.0);
}

TEST_F(ShapeNodeTest, AShapeIsUsedWhenSomethingDrawnNeedsIt) {
    auto* comp = add<CompNode>("compNode");
    auto* visibleGroup = add<GroupNode>("group", comp);
    auto* inVisibleGroup = rectangle(1, 1, visibleGroup);
    inVisibleGroup->setAttr("hidden", Var(true));
    auto* maskSource = rectangle(1, 1, comp);
    maskSource->setAttr("hidden", Var(true));
    auto* masked = rectangle(1, 1, comp);
    appendConnected(maskSource, masked, "masks", "shape");
    auto* hiddenGroup = add<GroupNode>("group", comp);
    hiddenGroup->setAttr("hidden", Var(true));
    auto* inHiddenGroup = rectangle(1, 1, hiddenGroup);
    inHiddenGroup->setAttr("hidden", Var(true));
    auto* plain = rectangle(1, 1, comp);
    struct Case {
        const char* name;
        ShapeNode* shape;
        bool used;
    };
    const Case cases[] = {
        {"a visible shape", plain, true},
        {"hidden, in a visible group", inVisibleGroup, true},
        {"hidden, but masking a visible shape", maskSource, true},
        {"hidden, in a hidden group of the composition", inHiddenGroup, false},
    };
    for (bool cached : {false, true}) {
        graph.setUsedCacheActive(cached);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (cached ? ", cached" : ""));
            InputManager manager(c.shape->getNodeAttribute("polyMesh"), nullptr, false);
            EXPECT_EQ(c.shape->isUsed(manager), c.used);
            EXPECT_EQ(graph.isNodeInIsUsedCache(c.shape), cached);
        }
    }
    // Only answers are recorded: a node the search merely asked about gets none.
    graph.clearIsUsedCache();
    auto* lone = rectangle(1, 1);
    lone->setAttr("hidden", Var(true));
    auto* target = rectangle(1, 1);
    target->setAttr("hidden", Var(true));
    appendConnected(lone, target, "masks", "shape");
    InputManager manager(lone->getNodeAttribute("polyMesh"), nullptr, false);
    EXPECT_FALSE(lone->isUsed(manager));
    EXPECT_FALSE(graph.isNodeInIsUsedCache(target));
    EXPECT_TRUE(graph.isNodeInIsUsedCache(lone));
}

TEST_F(ShapeNodeTest, HierarchyBlendModeIsTheNearestAncestorThatDoesNotDrawNormally) {
    auto* comp = add<CompNode>("compNode");
    auto* grandparent = add<GroupNode>("group", comp);
    grandparent->setAttr("blendMode", Var(short(14)));
    auto* camera = add<PlanarCamera>("planarCamera", grandparent);
    auto* parent = add<GroupNode>("group", camera);
    auto* shape = rectangle(1, 1, parent);
    shape->setAttr("blendMode", Var(short(24)));
    InputManager manager(shape->getNodeAttribute("polyMesh"), nullptr, false);
    // The camera in between has no blend mode and is passed over.
    EXPECT_EQ(shape->hierarchyBlendMode(), SkBlendMode::kScreen);
    EXPECT_EQ(shape->hierarchyBlendMode(manager), SkBlendMode::kScreen);
    grandparent->setAttr("blendMode", Var(short(3)));
    EXPECT_EQ(shape->hierarchyBlendMode(), SkBlendMode::kMultiply);
    EXPECT_EQ(shape->hierarchyBlendMode(manager), SkBlendMode::kMultiply);
    // Above the composition nothing counts for the evaluation form.
    auto* outer = add<GroupNode>("group");
    outer->setAttr("blendMode", Var(short(15)));
    graph.parentNode(comp, outer);
    EXPECT_EQ(shape->hierarchyBlendMode(manager), SkBlendMode::kMultiply);
}

TEST_F(ShapeNodeTest, FrozenTransformAppliesAfterTheShapesOwnTransform) {
    auto* shape = rectangle(2, 2);
    EXPECT_TRUE(meshOf(shape, "polyMesh").transform().isIdentity());
    shape->setAttr("frozenTransform", Var(SkMatrix::Translate(10, 0)));
    EXPECT_EQ(meshOf(shape, "polyMesh").transform(), SkMatrix::Translate(10, 0));
    EXPECT_FLOAT_EQ(meshOf(shape, "polyMesh").geometry()->controlPointRect().position.x, 9.0f);
}

TEST_F(ShapeNodeTest, DeformersAndFiltersRunOwnFirstThenEachEnclosingGroupsOutwards) {
    std::vector<std::string> journal;
    auto* outer = add<GroupNode>("group");
    auto* drawable = rectangle(1, 1, outer);
    auto* inner = add<GroupNode>("group", drawable);
    auto* shape = rectangle(2, 2, inner);
    for (TestMover* deformer : {mover(journal), mover(journal)})
        appendConnected(deformer, shape, "deformers");
    appendConnected(filter(journal), shape, "filters");
    appendConnected(mover(journal), inner, "deformers");
    appendConnected(filter(journal), inner, "filters");
    appendConnected(mover(journal), outer, "deformers");
    journal.clear();
    const PolyMesh mesh = meshOf(shape, "polyMesh");
    EXPECT_EQ(journal, (std::vector<std::string>{"testMover#1", "testMover#2", "testFilter#1", "testMover#3",
                                                 "testFilter#2", "testMover#4"}));
    EXPECT_EQ(mesh.transform(), SkMatrix::Translate(4, 0));
}

TEST_F(ShapeNodeTest, TheMotionBlurFilterRunsOnlyInFilterMode) {
    std::vector<std::string> journal;
    auto* shape = rectangle(2, 2);
    TestFilter* blur = filter(journal);
    connect(blur, "id", shape, "motionBlurFilter");
    struct Case {
        short mode;
        bool applied;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.mode);
        journal.clear();
        shape->setAttr("motionBlur", Var(c.mode));
        meshOf(shape, "polyMesh");
        EXPECT_EQ(journal.size(), c.applied ? 1u : 0u);
    }
    auto* unconnected = rectangle(2, 2);
    unconnected->setAttr("motionBlur", Var(short(2)));
    EXPECT_TRUE(meshOf(unconnected, "polyMesh").transform().isIdentity());
}

TEST_F(ShapeNodeTest, ConnectedMaterialsReplaceTheShapesOwnStyle) {
    auto* shape = rectangle(2, 2);
    EXPECT_EQ(meshOf(shape, "polyMesh").fill->color, Color(0xffffffffu));
    EXPECT_FALSE(meshOf(shape, "polyMesh").stroke);
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xff112233u))));
    connect(material, "out", shape, "material");
    NodeBase* stroke = add("testStroke");
    Stroke thick;
    thick.width = 7;
    stroke->setAttr("out", Var(thick));
    connect(stroke, "out", shape, "stroke");
    const PolyMesh mesh = meshOf(shape, "polyMesh");
    EXPECT_EQ(mesh.fill->color, Color(0xff112233u));
    ASSERT_TRUE(mesh.stroke);
    EXPECT_EQ(mesh.stroke->width, 7.0);
    EXPECT_EQ(shape->getMaterialNode(), material);
    EXPECT_EQ(shape->getStrokeNode(), stroke);
}

TEST_F(ShapeNodeTest, GroupsCarryTheirOpacityForTheirChildrenTogether) {
    auto* group = add<GroupNode>("group");
    rectangle(2, 2, group);
    struct Case {
        double opacity;
        double meshOpacity;
    };
    for (const Case& c : {Case{100, 1.0}, Case{40, 0.4}}) {
        group->setAttr("opacity", Var(c.opacity));
        const PolyMesh mesh = meshOf(group, "polyMesh");
        EXPECT_TRUE(mesh.isGroup);
        EXPECT_TRUE(mesh.geometry()->empty());
        EXPECT_DOUBLE_EQ(mesh.opacity(), c.meshOpacity);
        EXPECT_FALSE(mesh.fill);
    }
    auto* component = add<ComponentNode>("component");
    auto* child = rectangle(3, 3, component);
    EXPECT_FALSE(component->editing());
    EXPECT_TRUE(component->showLayerNames());
    component->setAttr("editing", Var(true));
    EXPECT_TRUE(component->editing());
    EXPECT_EQ(meshOf(component, "fullShape").submeshes.front().geometry()->controlPointRect().size.x, 3.0);
    EXPECT_EQ(orrery::findParentGroup(child, false), component);
    EXPECT_EQ(orrery::findParentGroup(component, true), component);
    EXPECT_EQ(orrery::findParentGroup(component, false), nullptr);
}

} // namespace

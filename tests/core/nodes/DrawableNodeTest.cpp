#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/VisibilityCurve.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using orrery::test::NodeGraphTest;

double widthOf(const PolyMesh& mesh) {
    return mesh.geometry()->controlPointRect().size.x;
}

class DrawableNodeTest : public NodeGraphTest {};

TEST_F(DrawableNodeTest, FullShapeHoldsTheChildrenLastFirstWithTheirVisibilityAndGuides) {
    // A newly parented node goes to the front of the child list: the children read A, B, C.
    auto* group = add<GroupNode>("group");
    auto* c = rectangle(3, 3, group);
    auto* b = rectangle(2, 2, group);
    auto* a = rectangle(1, 1, group);
    a->setAttr("guideLayer", Var(short(1)));
    a->setAttr("opacity", Var(40.0));
    a->setAttr("position", Var(num3<double>{7, 0, 0}));
    b->setAttr("hidden", Var(true));
    c->setAttr("guideLayer", Var(short(2)));
    const PolyMesh full = meshOf(group, "fullShape");
    ASSERT_EQ(full.submeshes.size(), 3u);
    struct Expected {
        double width;
        bool visible;
        bool guide;
    };
    const Expected expected[] = {{3, false, true}, {0, false, false}, {1, true, true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PolyMesh& sub = full.submeshes[i];
        EXPECT_EQ(widthOf(sub), expected[i].width);
        EXPECT_EQ(sub.visible(), expected[i].visible);
        EXPECT_EQ(sub.isGuide, expected[i].guide);
        EXPECT_FALSE(sub.inheritsStyle);
    }
    EXPECT_DOUBLE_EQ(full.submeshes[2].opacity(), 0.4);
    EXPECT_EQ(full.submeshes[2].transform().getTranslateX(), 7.0f);
}

TEST_F(DrawableNodeTest, AChildSwitchedOffStaysInTheFullShapeUnlessTheCompositionTimeIsOverridden) {
    auto* group = add<GroupNode>("group");
    auto* child = rectangle(2, 2, group);
    child->setAttr("on", Var(false));
    Var full{PolyMesh()};
    InputManager manager(group->fullShapeAttr(), nullptr, false);
    group->calcFullShape(full, manager);
    EXPECT_TRUE(full.as<PolyMesh>().submeshes.front().visible());
    const context::Scope<context::CompTimeOverride> overridden(manager, true);
    group->calcFullShape(full, manager);
    EXPECT_FALSE(full.as<PolyMesh>().submeshes.front().visible());
}

TEST_F(DrawableNodeTest, HiddenStatesLookThroughOtherNodesUpToTheComposition) {
    auto* comp = add<CompNode>("compNode");
    auto* group = add<GroupNode>("group", comp);
    NodeBase* folder = add("folder", group);
    auto* shape = rectangle(1, 1, folder);
    InputManager manager(shape->getNodeAttribute("hidden"), nullptr, false);
    EXPECT_FALSE(shape->isHidden());
    group->setAttr("hidden", Var(true));
    EXPECT_TRUE(shape->isHiddenByAttr());
    EXPECT_TRUE(shape->isHiddenByAttr(manager));
    EXPECT_TRUE(shape->isHidden());
    EXPECT_TRUE(shape->isVisible());
    EXPECT_TRUE(shape->isHiddenOrInvisible());
    EXPECT_TRUE(shape->isHiddenOrInvisible(manager));
    group->setAttr("hidden", Var(false));
    comp->setAttr("hidden", Var(true));
    EXPECT_TRUE(shape->isHiddenOrInvisible());
    EXPECT_FALSE(shape->isHiddenOrInvisible(manager));
    shape->setAttr("on", Var(false));
    EXPECT_FALSE(shape->isVisible());
    EXPECT_TRUE(shape->isHiddenOrInvisible(manager));
}

TEST_F(DrawableNodeTest, OpacityAndLockComeDownFromTheAncestors) {
    auto* top = add<GroupNode>("group");
    auto* middle = add<GroupNode>("group", top);
    auto* shape = rectangle(1, 1, middle);
    top->setAttr("opacity", Var(50.0));
    middle->setAttr("opacity", Var(50.0));
    shape->setAttr("opacity", Var(10.0));
    InputManager manager(shape->getNodeAttribute("opacity"), nullptr, false);
    EXPECT_DOUBLE_EQ(shape->hierarchyOpacity(), 0.25);
    EXPECT_DOUBLE_EQ(shape->hierarchyOpacity(manager), 0.25);
    EXPECT_TRUE(shape->isHittable());
    top->setAttr("locked", Var(true));
    EXPECT_FALSE(shape->isHittable());
}

TEST_F(DrawableNodeTest, RenderChildrenAreVisitedLastFirstThroughOtherNodes) {
    // Children read A, folder (B, C), D.
    auto* group = add<GroupNode>("group");
    auto* d = rectangle(1, 1, group);
    NodeBase* folder = add("folder", group);
    auto* c = rectangle(1, 1, folder);
    auto* b = rectangle(1, 1, folder);
    auto* a = rectangle(1, 1, group);
    std::vector<IRenderItem*> visited;
    group->visitRenderChildren([&visited](IRenderItem* item) { visited.push_back(item); });
    EXPECT_EQ(visited, (std::vector<IRenderItem*>{d, c, b, a}));
    EXPECT_EQ(b->renderParent(), group);
    EXPECT_TRUE(group->hasChildren());
    EXPECT_FALSE(a->hasChildren());

    c->setAttr("is3d", Var(true));
    auto* belowC = rectangle(1, 1, c);
    std::unordered_set<DrawableNode*> flat;
    DrawableNode::get2dRenderChildren(group, flat);
    EXPECT_EQ(flat, (std::unordered_set<DrawableNode*>{a, d}));
    flat.clear();
    DrawableNode::get2dRenderChildren(c, flat);
    EXPECT_EQ(flat, (std::unordered_set<DrawableNode*>{}));
    EXPECT_TRUE(belowC->is3D());
}

TEST_F(DrawableNodeTest, GlobalRenderTransformGoesThroughTheCameraOnlyForThreeDimensionalNodes) {
    auto* comp = add<CompNode>("compNode");
    auto* flat = rectangle(1, 1, comp);
    flat->setAttr("position", Var(num3<double>{10, 0, 0}));
    auto* deep = rectangle(1, 1, comp);
    deep->setAttr("position", Var(num3<double>{10, 0, 0}));
    deep->setAttr("is3d", Var(true));
    const SkPoint withoutCamera = deep->globalRenderTransform().mapXY(0, 0);
    EXPECT_FLOAT_EQ(withoutCamera.x(), 10.0f);

    auto* camera = add<PlanarCamera>("planarCamera", comp);
    camera->setAttr("position", Var(num3<double>{0, 0, -500}));
    camera->setAttr("zoom", Var(500.0));
    const int index = comp->insertIndexForAttribute("cameraTransform", -1);
    connect(camera, "out", comp, "cameraTransform." + std::to_string(index));
    EXPECT_TRUE(comp->hasCamera());
    const SkM44 expected = comp->cameraMatrix() * deep->globalRenderTransform3d();
    EXPECT_EQ(deep->globalRenderTransform(), expected.asM33());
    EXPECT_NE(deep->globalRenderTransform(), deep->globalRenderTransform3d().asM33());
    EXPECT_EQ(flat->globalRenderTransform(), flat->globalRenderTransform3d().asM33());
}

TEST_F(DrawableNodeTest, UpdateRenderTreeTakesOnlyTheMeshesThatChanged) {
    auto* comp = add<CompNode>("compNode");
    auto* group = add<GroupNode>("group", comp);
    NodeBase* folder = add("folder", group);
    auto* shape = rectangle(4, 4, folder);
    auto* other = rectangle(6, 6, comp);
    comp->updateRenderTree();
    EXPECT_EQ(widthOf(shape->getMesh()), 4.0);
    EXPECT_EQ(widthOf(comp->getMesh()), 1920.0);
    const PolyMesh* shapeMesh = &shape->getMesh();
    const PolyMesh* otherMesh = &other->getMesh();
    const PolyMesh* compMesh = &comp->getMesh();
    comp->updateRenderTree();
    EXPECT_EQ(&shape->getMesh(), shapeMesh);
    EXPECT_EQ(&other->getMesh(), otherMesh);
    EXPECT_EQ(&comp->getMesh(), compMesh);
    EXPECT_EQ(shape->evaluations, 1);

    shape->setAttr("size", Var(num2<double>{8, 8}));
    comp->updateRenderTree();
    EXPECT_EQ(widthOf(shape->getMesh()), 8.0);
    EXPECT_EQ(&other->getMesh(), otherMesh);
    EXPECT_EQ(other->evaluations, 1);
}

TEST_F(DrawableNodeTest, TheVisibilityCurveIsTheNodeFeedingOn) {
    auto* shape = rectangle(1, 1);
    EXPECT_EQ(shape->getVisCurve(), nullptr);
    auto* curve = add<VisibilityCurve>("visibilityCurve");
    connect(curve, "out", shape, "on");
    EXPECT_EQ(shape->getVisCurve(), curve);
}

} // namespace

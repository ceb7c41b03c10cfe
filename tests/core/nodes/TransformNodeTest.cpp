#include "core/nodes/TransformNode.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orrery::test::NodeGraphTest;

num2<double> mapped(const SkMatrix& matrix, num2<double> point) {
    const SkPoint result = matrix.mapXY(float(point.x), float(point.y));
    return {result.x(), result.y()};
}

num3<double> mapped3(const SkM44& matrix, num3<double> point) {
    const SkV4 result = matrix.map(float(point.x), float(point.y), float(point.z), 1);
    return {result.x, result.y, result.z};
}

void expectNear(num2<double> actual, num2<double> expected, double tolerance = 1e-3) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class TransformNodeTest : public NodeGraphTest {
protected:
    // A transform node that draws nothing.
    TransformNode* plainTransform(NodeBase* parent = nullptr) {
        if (!registry.definition("testTransform")) {
            NodeDefinition* definition = registry.definition("transform")->createInherited("testTransform");
            definition->setCreator([] { return std::make_unique<TransformNode>(); });
            registry.registerDefinitions(definition);
        }
        return add<TransformNode>("testTransform", parent);
    }

    SkMatrix transformOf(NodeBase* node) { return node->getAttr("transform").as<SkMatrix>(); }
    SkMatrix globalOf(NodeBase* node) { return node->getAttr("globalTransform").as<SkMatrix>(); }
};

TEST_F(TransformNodeTest, LocalTransformIsPositionRotationScaleSkewAboutThePivotAfterTheLayout) {
    struct Case {
        const char* name;
        num3<double> position;
        double rotation;
        num2<double> scale;
        num2<double> skew;
        num2<double> pivot;
        SkMatrix layout;
        num2<double> point;
        num2<double> expected;
    };
    const Case cases[] = {
        {"neutral", {0, 0, 0}, 0, {1, 1}, {0, 0}, {0, 0}, SkMatrix::I(), {3, 4}, {3, 4}},
        {"pivot lands on position", {5, 5, 0}, 90, {1, 1}, {0, 0}, {10, 0}, SkMatrix::I(), {10, 0}, {5, 5}},
        {"rotation turns about the pivot",
         {0, 0, 0},
         90,
         {1, 1},
         {0, 0},
         {10, 0},
         SkMatrix::I(),
         {11, 0},
         {0, 1}},
        {"scale, then move; depth plays no part",
         {1, 1, 7},
         0,
         {2, 3},
         {0, 0},
         {0, 0},
         SkMatrix::I(),
         {1, 1},
         {3, 4}},
        {"skew is a shear factor", {0, 0, 0}, 0, {1, 1}, {0.5, 0}, {0, 0}, SkMatrix::I(), {0, 2}, {1, 2}},
        {"layout applies last",
         {1, 0, 0},
         0,
         {2, 2},
         {0, 0},
         {0, 0},
         SkMatrix::Translate(100, 0),
         {1, 0},
         {103, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shape = rectangle(10, 10);
        shape->setAttr("position", Var(c.position));
        shape->setAttr("rotation", Var(num3<double>{0, 0, c.rotation}));
        shape->setAttr("scale", Var(c.scale));
        shape->setAttr("skew", Var(c.skew));
        shape->setAttr("pivot", Var(c.pivot));
        shape->setAttr("layoutTransform", Var(c.layout));
        expectNear(mapped(transformOf(shape), c.point), c.expected);
        // The manipulator describes the same placement without the layout.
        expectNear(mapped(SkMatrix::Concat(c.layout, shape->getManipulator().convert()), c.point),
                   c.expected);
    }
    EXPECT_TRUE(transformOf(rectangle(1, 1)).isIdentity());
}

TEST_F(TransformNodeTest, DepthAndTiltApplyOnlyToThreeDimensionalNodesWithAParent) {
    auto* top = rectangle(10, 10);
    top->setAttr("is3d", Var(true));
    top->setAttr("position", Var(num3<double>{1, 2, 50}));
    top->setAttr("rotation", Var(num3<double>{90, 0, 0}));
    const num3<double> topOrigin = mapped3(top->getAttr("transform3d").as<SkM44>(), {0, 0, 0});
    EXPECT_NEAR(topOrigin.z, 0.0, 1e-4);

    auto* child = rectangle(10, 10, top);
    child->setAttr("position", Var(num3<double>{1, 2, 50}));
    const num3<double> childOrigin = mapped3(child->getAttr("transform3d").as<SkM44>(), {0, 0, 0});
    EXPECT_NEAR(childOrigin.x, 1.0, 1e-4);
    EXPECT_NEAR(childOrigin.y, 2.0, 1e-4);
    EXPECT_NEAR(childOrigin.z, -50.0, 1e-4);
    // A tilt of 90 degrees about x turns the layer's y axis into depth, about its own position.
    child->setAttr("rotation", Var(num3<double>{90, 0, 0}));
    const num3<double> tilted = mapped3(child->getAttr("transform3d").as<SkM44>(), {0, 10, 0});
    EXPECT_NEAR(tilted.y, 2.0, 1e-3);
    EXPECT_NEAR(std::abs(tilted.z + 50.0), 10.0, 1e-3);
    EXPECT_EQ(child->position().z, -50.0);
    EXPECT_EQ(child->renderTransform3d(), child->getAttr("transform3d").as<SkM44>());
}

TEST_F(TransformNodeTest, ThreeDimensionalComesFromTheNodeOrItsNearestDrawableAncestor) {
    auto* drawable3d = rectangle(1, 1);
    drawable3d->setAttr("is3d", Var(true));
    NodeBase* folder = add("folder", drawable3d);
    auto* belowDrawable = rectangle(1, 1, folder);
    TransformNode* transform3d = plainTransform();
    transform3d->setAttr("is3d", Var(true));
    auto* belowTransform = rectangle(1, 1, transform3d);
    struct Case {
        const char* name;
        TransformNode* node;
        bool is3d;
    };
    for (const Case& c : {Case{"under a 3D drawable, through a folder", belowDrawable, true},
                          Case{"under a 3D transform that does not draw", belowTransform, false},
                          Case{"its own flag", transform3d, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node->is3D(), c.is3d);
    }
    const num3<double> stored{1, 2, 3};
    belowTransform->setAttr("position", Var(stored));
    EXPECT_EQ(belowTransform->position(), (num3<double>{1, 2, -3}));
}

TEST_F(TransformNodeTest, OnlyDepthAndTiltComponentsAreThreeDimensionalAttributes) {
    struct Case {
        const char* path;
        bool is3d;
    };
    for (const Case& c : {Case{"position.z", true}, Case{"rotation.x", true}, Case{"rotation.y", true},
                          Case{"position.x", false}, Case{"rotation.z", false}, Case{"position", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TransformNode::is3DAttribute(c.path), c.is3d);
    }
}

TEST_F(TransformNodeTest, GlobalAndScopeTransformsFollowTheAncestors) {
    auto* root = rectangle(1, 1);
    auto* boundary = rectangle(1, 1, root);
    auto* middle = rectangle(1, 1, boundary);
    auto* leaf = rectangle(1, 1, middle);
    root->setAttr("position", Var(num3<double>{1000, 0, 0}));
    boundary->setAttr("position", Var(num3<double>{100, 0, 0}));
    boundary->setAttr("isTransformBoundary", Var(true));
    middle->setAttr("position", Var(num3<double>{10, 0, 0}));
    leaf->setAttr("position", Var(num3<double>{1, 0, 0}));
    expectNear(mapped(globalOf(leaf), {0, 0}), {1111, 0});
    expectNear(mapped(leaf->getAttr("scopeTransform").as<SkMatrix>(), {0, 0}), {10, 0});
    EXPECT_TRUE(middle->getAttr("scopeTransform").as<SkMatrix>().isIdentity());
    expectNear(mapped(boundary->getAttr("scopeTransform").as<SkMatrix>(), {0, 0}), {1000, 0});
    expectNear(mapped(leaf->parentTransform(boundary), {0, 0}), {11, 0});

    // A change up the hierarchy reaches the outputs below through their notifiers.
    middle->setAttr("position", Var(num3<double>{20, 0, 0}));
    expectNear(mapped(globalOf(leaf), {0, 0}), {1121, 0});
    expectNear(mapped(leaf->getAttr("scopeTransform").as<SkMatrix>(), {0, 0}), {20, 0});
    expectNear(mapped(SkM44(leaf->getAttr("globalTransform3d").as<SkM44>()).asM33(), {0, 0}), {1121, 0});
}

TEST_F(TransformNodeTest, ReparentingBetweenTranslatedParentsShiftsPositionAndItsKeyframes) {
    auto* from = rectangle(1, 1);
    from->setAttr("position", Var(num3<double>{100, 0, 30}));
    auto* to = rectangle(1, 1);
    to->setAttr("position", Var(num3<double>{0, 50, 10}));
    auto* node = rectangle(1, 1, from);
    node->setAttr("position", Var(num3<double>{10, 10, 5}));
    auto* curve = add<AnimationCurveNode>("animationCurve");
    addKey(curve, 0, 0.0);
    addKey(curve, 10, 20.0);
    connect(curve, "out", node, "position.x");
    const SkMatrix before = globalOf(node);

    reparent(node, to);
    EXPECT_EQ(node->getAttr("position.y").as<double>(), -40.0);
    // Neither parent is placed in 3D, so depth has no frame to change.
    EXPECT_EQ(node->getAttr("position.z").as<double>(), 5.0);
    std::vector<double> values;
    for (const Attribute* element : curve->getNodeAttribute("keyframes")->getChildren())
        values.push_back(element->inputNode()->getAttr("data").as<KeyData>().numValue);
    EXPECT_EQ(values, (std::vector<double>{100.0, 120.0}));
    expectNear(mapped(globalOf(node), {0, 0}), mapped(before, {0, 0}));
}

TEST_F(TransformNodeTest, ReparentingIntoARotatedParentKeepsThePlacementAndLeavesKeyframes) {
    auto* rotated = rectangle(1, 1);
    rotated->setAttr("position", Var(num3<double>{50, 0, 0}));
    rotated->setAttr("rotation", Var(num3<double>{0, 0, 90}));
    auto* node = rectangle(1, 1);
    node->setAttr("position", Var(num3<double>{10, 20, 0}));
    node->setAttr("pivot", Var(num2<double>{2, 0}));
    const SkMatrix before = globalOf(node);
    reparent(node, rotated);
    for (const num2<double> point : {num2<double>{0, 0}, num2<double>{3, 4}})
        expectNear(mapped(globalOf(node), point), mapped(before, point));
    EXPECT_NEAR(node->getAttr("rotation.z").as<double>(), -90.0, 1e-3);
    EXPECT_EQ(node->getPivot(), (num2<double>{2, 0}));

    // The same placement on both sides changes nothing.
    auto* twin = rectangle(1, 1);
    twin->setAttr("position", Var(num3<double>{50, 0, 0}));
    twin->setAttr("rotation", Var(num3<double>{0, 0, 90}));
    const auto position = node->getAttr("position").as<num3<double>>();
    reparent(node, twin);
    EXPECT_EQ(node->getAttr("position").as<num3<double>>(), position);
}

TEST_F(TransformNodeTest, CommonTransformStopsInTheBranchBothNodesShare) {
    auto* comp = add<CompNode>("compNode");
    auto* group = add<GroupNode>("group", comp);
    group->setAttr("position", Var(num3<double>{100, 0, 0}));
    group->setAttr("layoutTransform", Var(SkMatrix::Translate(5, 0)));
    auto* a = rectangle(1, 1, group);
    a->setAttr("position", Var(num3<double>{10, 0, 0}));
    auto* sibling = rectangle(1, 1, group);
    auto* otherGroup = add<GroupNode>("group", comp);
    auto* elsewhere = rectangle(1, 1, otherGroup);
    NodeBase* folder = add("folder");
    InputManager manager(a->getNodeAttribute("polyMesh"), nullptr, false);
    struct Case {
        const char* name;
        NodeBase* b;
        double x;
    };
    for (const Case& c : {Case{"sharing the group, its layout taken out", sibling, 110},
                          Case{"in another group of the composition", elsewhere, 110},
                          Case{"not a transform node: the global transform", folder, 115}}) {
        SCOPED_TRACE(c.name);
        expectNear(mapped(TransformNode::getCommonTransform(a, c.b, manager), {0, 0}), {c.x, 0});
        expectNear(mapped(TransformNode::getCommonTransform3d(a, c.b, manager).asM33(), {0, 0}), {c.x, 0});
    }
}

} // namespace

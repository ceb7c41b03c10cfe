#include "core/nodes/NodeHelpers.h"

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/Manipulator3D.h"
#include "core/graph/AnimationCurvePath.h"
#include "core/graph/Attribute.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/TransformNode.h"
#include "tests/core/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class NodeHelpersTest : public ::testing::Test {
protected:
    NodeBase* make(const char* type) { return scene.createNode(type, ""); }
    void connect(NodeBase* from, const char* fromAttr, NodeBase* to, const char* toAttr) {
        ASSERT_FALSE(
            scene.graph()->connectAttributes({from->getId(), fromAttr}, {to->getId(), toAttr}).empty());
    }

    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
};

TEST_F(NodeHelpersTest, CurvesFeedingAnAttributeAreFoundByKind) {
    NodeBase* shape = make("rectangleShape");
    NodeBase* curve = make("animationCurve");
    NodeBase* cel = make("celAnimationShape");
    NodeBase* path = make("animationPath");
    connect(curve, "out", shape, "dimensions.x");
    connect(path, "out", cel, "inputPath");
    const Attribute* keyed = shape->getNodeAttribute("dimensions.x");
    const Attribute* pathed = cel->getNodeAttribute("inputPath");
    EXPECT_EQ(orrery::getNumericCurve(keyed), curve);
    EXPECT_EQ(orrery::getPathCurve(keyed), nullptr);
    EXPECT_EQ(orrery::getCurve(keyed), curve);
    EXPECT_EQ(orrery::getPathCurve(pathed), path);
    EXPECT_EQ(orrery::getNumericCurve(pathed), nullptr);
    EXPECT_EQ(orrery::getCurve(pathed), path);
    EXPECT_EQ(orrery::getCurve(shape->getNodeAttribute("dimensions.y")), nullptr);
    EXPECT_TRUE(orrery::hasPathAnimation(cel));
    EXPECT_FALSE(orrery::hasPathAnimation(shape));

    // Keyframe curves are not connections of their own; other sources are, but not the node itself.
    EXPECT_FALSE(orrery::anyOtherConnections({}));
    EXPECT_FALSE(orrery::anyOtherConnections({shape->getNodeAttribute("dimensions")}));
    EXPECT_FALSE(orrery::anyOtherConnections({cel->getNodeAttribute("inputPath")}));
    NodeBase* other = make("rectangleShape");
    connect(other, "out", shape, "time");
    EXPECT_TRUE(orrery::anyOtherConnections(
        {shape->getNodeAttribute("dimensions"), shape->getNodeAttribute("time")}));
    connect(shape, "out", other, "time");
    EXPECT_TRUE(orrery::anyOtherConnections({other->getNodeAttribute("time")}));
    NodeBase* self = make("rectangleShape");
    connect(self, "out", self, "time");
    EXPECT_FALSE(orrery::anyOtherConnections({self->getNodeAttribute("time")}));
}

TEST_F(NodeHelpersTest, OverrideAttributesAreFoundThroughParents) {
    NodeBase* shape = make("rectangleShape");
    NodeBase* holder = make("overrideHolder");
    connect(shape, "dimensions", holder, "overrides");
    EXPECT_TRUE(orrery::isPreCompOverrideAttr(shape->getNodeAttribute("dimensions")));
    EXPECT_TRUE(orrery::isPreCompOverrideAttr(shape->getNodeAttribute("dimensions.x")));
    EXPECT_FALSE(orrery::isPreCompOverrideAttr(shape->getNodeAttribute("time")));
    connect(shape, "out", holder, "amount");
    EXPECT_FALSE(orrery::isPreCompOverrideAttr(shape->getNodeAttribute("out")));
}

TEST_F(NodeHelpersTest, MaterialsComeFromTheFirstHiddenFolder) {
    NodeBase* shape = make("rectangleShape");
    EXPECT_EQ(orrery::getMaterialNodes(shape), (std::pair<NodeBase*, NodeBase*>{nullptr, nullptr}));
    NodeBase* second = make("hiddenFolder");
    scene.parentNode(make("strokeMaterial")->getId(), second->getId(), false, false);
    scene.parentNode(second->getId(), shape->getId(), false, false);
    NodeBase* first = make("hiddenFolder");
    NodeBase* colour = make("colorMaterial");
    scene.parentNode(colour->getId(), first->getId(), false, false);
    scene.parentNode(first->getId(), shape->getId(), false, false);
    EXPECT_EQ(orrery::getMaterialNodes(shape), (std::pair<NodeBase*, NodeBase*>{colour, nullptr}));
    NodeBase* stroke = make("strokeMaterial");
    scene.parentNode(stroke->getId(), first->getId(), false, false);
    EXPECT_EQ(orrery::getMaterialNodes(shape), (std::pair<NodeBase*, NodeBase*>{colour, stroke}));
}

TEST_F(NodeHelpersTest, ManipulatorsWriteTheTransform) {
    auto* shape = dynamic_cast<TransformNode*>(make("rectangleShape"));
    ASSERT_TRUE(shape);
    Manipulator3D manipulator;
    manipulator.setPosition({1, 2, 3}).setRotation({0, 0, 45}).setScale({2, 2, 1}).setSkew({0.5, 0, 0});
    manipulator.setPivot({4, 5, 0}).setIs3d(true);
    orrery::assignManipulator3d(shape, manipulator);
    EXPECT_EQ(shape->getAttr("position").as<num3<double>>(), (num3<double>{1, 2, 3}));
    EXPECT_EQ(shape->getAttr("rotation").as<num3<double>>(), (num3<double>{0, 0, 45}));
    EXPECT_EQ(shape->getAttr("skew").as<num2<double>>().x, 0.5);
    EXPECT_TRUE(shape->getAttr("is3d").as<bool>());
    orrery::assignManipulator3d(nullptr, manipulator);
    orrery::assignManipulator(nullptr, Manipulator2D());
}

} // namespace

#include "core/render/AnimationUtils.h"

#include "core/graph/AnimationCurveBase.h"
#include "core/graph/DependencyGraph.h"
#include "core/nodes/CompNode.h"
#include "core/util/KeyData.h"
#include "tests/core/graph/CurveTestSupport.h"
#include "tests/core/graph/GraphTestSupport.h"
#include "tests/core/nodes/CoreNodeTypes.h"

#include <gtest/gtest.h>

namespace {

class AnimationUtilsTest : public orrery::test::GraphTest {
protected:
    void SetUp() override { define("keyframe", {{"frame", "int"}, {"data", "keyData"}}); }

    std::unique_ptr<NodeBase> key(int frame, double value, orrery::KeyInterpolationType interpolation) {
        auto node = create("keyframe");
        KeyData data;
        data.set(value, std::nullopt, std::nullopt, interpolation);
        node->setAttr("frame", Var(frame));
        node->setAttr("data", Var(data));
        return node;
    }
};

TEST_F(AnimationUtilsTest, KeysBecomeABezierSegment) {
    using Type = orrery::KeyInterpolationType;
    struct Case {
        Type first, second;
        num2<double> p1, p2;
    };
    const Case cases[] = {
        {Type::Bezier, Type::Bezier, {5, 0}, {15, 100}},
        {Type::Linear, Type::Bezier, {0, 0}, {15, 100}},
        {Type::Bezier, Type::Step, {5, 0}, {20, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
        const auto a = key(0, 0, c.first);
        const auto b = key(20, 100, c.second);
        const Bezier segment = AnimationUtils::keyFramesToBezier(a.get(), b.get());
        EXPECT_EQ(segment.p0, (num2<double>{0, 0}));
        EXPECT_EQ(segment.p1, c.p1);
        EXPECT_EQ(segment.p2, c.p2);
        EXPECT_EQ(segment.p3, (num2<double>{20, 100}));
    }
    EXPECT_EQ(orrery::getDefaultAnimationLayerName(), "Default");
}

class AnimationLayersTest : public orrery::test::GraphTest {};

TEST_F(AnimationLayersTest, AreTheChildrenOfTheLayerFolder) {
    orrery::test::defineCoreNodeTypes(registry);
    define("keyframeLayerFolder", {});
    define("group", {});
    DependencyGraph graph;
    auto addNode = [&](const std::string& type, NodeBase* parent) {
        auto node = create(type);
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        if (parent) {
            graph.parentNode(added, parent);
        }
        return added;
    };
    auto* comp = dynamic_cast<CompNode*>(addNode("compNode", nullptr));
    EXPECT_TRUE(orrery::getAllAnimationLayers(comp).empty());
    // New children go to the top of the layer list: the folder made last comes first.
    addNode("keyframeLayer", addNode("keyframeLayerFolder", comp));
    NodeBase* folder = addNode("keyframeLayerFolder", comp);
    NodeBase* lower = addNode("keyframeLayer", folder);
    NodeBase* upper = addNode("keyframeLayer", folder);
    addNode("group", comp);
    EXPECT_EQ(orrery::getAllAnimationLayers(comp), (std::vector<NodeBase*>{upper, lower}));
}

} // namespace

namespace {

class NeighbourKeyTest : public orrery::test::CurveTest {};

TEST_F(NeighbourKeyTest, IsAQuarterOfTheFramesToTheNeighbour) {
    auto* curve = add<AnimationCurveBase>("testCurve");
    const auto uidOf = [](NodeBase* key) { return key->getAttr("data").as<KeyData>().uid; };
    NodeBase* lone = addNumericKey(curve, 4, 1.0);
    EXPECT_EQ(AnimationUtils::distanceToNeighbourKey(curve, uidOf(lone)), 0.0);

    NodeBase* last = addNumericKey(curve, 20, 3.0);
    NodeBase* middle = addNumericKey(curve, 14, 2.0);
    struct Case {
        NodeBase* key;
        double distance;
    };
    for (const Case& c : {Case{lone, 2.5}, Case{middle, 2.5}, Case{last, 1.5}}) {
        SCOPED_TRACE(c.key->getId());
        EXPECT_EQ(AnimationUtils::distanceToNeighbourKey(curve, uidOf(c.key)), c.distance);
    }
    EXPECT_EQ(AnimationUtils::distanceToNeighbourKey(curve, uidOf(last) + 1000), 0.0);
}

} // namespace

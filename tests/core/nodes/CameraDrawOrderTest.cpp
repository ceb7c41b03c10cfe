#include "core/nodes/CameraDrawOrder.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/PlanarCamera.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

// A composition seen by a camera at z 500, so a layer at z 100 is nearer than one at -100. The camera is
// a 3D layer itself and stands at the eye, in front of every other. New layers go on top: each test
// creates its layers bottom first.
class CameraDrawOrderTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
    }

    PlanarCamera* addCamera() {
        auto* camera = add<PlanarCamera>("planarCamera", comp);
        camera->setAttr("position", Var(num3<double>{0, 0, 500}));
        const int index = comp->insertIndexForAttribute("cameraTransform", -1);
        connect(camera, "out", comp, "cameraTransform." + std::to_string(index));
        return camera;
    }

    TestRectangle* layer(NodeBase* parent, bool is3d, num3<double> at = {}, double turnX = 0) {
        TestRectangle* shape = rectangle(20, 20, parent);
        shape->setAttr("is3d", Var(is3d));
        shape->setAttr("position", Var(at));
        shape->setAttr("rotation", Var(num3<double>{turnX, 0, 0}));
        return shape;
    }

    std::vector<DrawableNode*> order(bool includeHidden = false) {
        comp->updateRenderTree();
        std::vector<DrawableNode*> nodes;
        for (const auto& [matrix, node] : orrery::getNodesInDrawOrder(comp, nullptr, includeHidden)) {
            EXPECT_EQ(matrix, node->globalRenderTransform3d());
            nodes.push_back(node);
        }
        return nodes;
    }

    CompNode* comp = nullptr;
};

using Nodes = std::vector<DrawableNode*>;

TEST_F(CameraDrawOrderTest, TwoDimensionalLayersAbovePaintLastLayerFirstWithTheirChildren) {
    PlanarCamera* camera = addCamera();
    TestRectangle* c = layer(comp, false);
    TestRectangle* b = layer(comp, false);
    layer(b, false);
    TestRectangle* a = layer(comp, false);
    EXPECT_EQ(order(), (Nodes{camera, c, b, a}));
}

TEST_F(CameraDrawOrderTest, TwoDimensionalLayersAroundTheThreeDimensionalOnes) {
    TestRectangle* lowest = layer(comp, false);
    TestRectangle* below = layer(comp, false);
    TestRectangle* near = layer(comp, true, {0, 0, 100});
    PlanarCamera* camera = addCamera();
    TestRectangle* between = layer(comp, false);
    TestRectangle* far = layer(comp, true, {0, 0, -100});
    TestRectangle* above = layer(comp, false);
    // The 2D layer among the 3D ones stands at z 0.
    EXPECT_EQ(order(), (Nodes{lowest, below, far, between, near, camera, above}));
}

TEST_F(CameraDrawOrderTest, LayersInOnePlaneFollowTheirLayerOrderByFacing) {
    struct Case {
        const char* name;
        double turnX;
        bool upperFirst;
    };
    const Case cases[] = {
        {"facing away from the eye: the upper layer is painted last", 0, false},
        {"facing the eye: the upper layer is painted first", 180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comp = add<CompNode>("compNode");
        PlanarCamera* camera = addCamera();
        TestRectangle* lower = layer(comp, true, {30, 0, 0}, c.turnX);
        TestRectangle* upper = layer(comp, true, {-30, 0, 0}, c.turnX);
        EXPECT_EQ(order(), c.upperFirst ? (Nodes{upper, lower, camera}) : (Nodes{lower, upper, camera}));
    }
}

TEST_F(CameraDrawOrderTest, GroupsAreNotListedAndHiddenLayersOnlyOnRequest) {
    PlanarCamera* camera = addCamera();
    auto* group = add<GroupNode>("group", comp);
    group->setAttr("is3d", Var(true));
    TestRectangle* near = layer(group, true, {0, 0, 50});
    TestRectangle* far = layer(group, true, {0, 0, -50});
    TestRectangle* hidden = layer(comp, false);
    hidden->setAttr("hidden", Var(true));
    layer(hidden, false);
    EXPECT_EQ(order(false), (Nodes{far, near, camera}));
    EXPECT_EQ(order(true), (Nodes{far, near, camera, hidden}));
}

} // namespace

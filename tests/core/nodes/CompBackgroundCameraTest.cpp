#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/PlanarCamera.h"
#include "core/nodes/TimeMarkerNode.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/nodes/data/ThreeDTransform.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using orrery::test::ChangeJournal;
using orrery::test::NodeGraphTest;

class CompBackgroundCameraTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
    }

    PlanarCamera* camera(NodeBase* parent, bool connected) {
        auto* node = add<PlanarCamera>("planarCamera", parent);
        if (connected) {
            const int index = comp->insertIndexForAttribute("cameraTransform", -1);
            connect(node, "out", comp, "cameraTransform." + std::to_string(index));
        }
        return node;
    }

    orrery::ThreeDTransform outOf(PlanarCamera* node) {
        return node->getAttr("out").as<orrery::ThreeDTransform>();
    }

    CompNode* comp = nullptr;
};

TEST_F(CompBackgroundCameraTest, TheBackgroundFillsTheFrameThatClipsEverythingInside) {
    const PolyMesh background = meshOf(comp, "polyMesh");
    const orrery::Rect frame = background.geometry()->controlPointRect();
    EXPECT_EQ(frame.position, (num2<double>{-960, -540}));
    EXPECT_EQ(frame.size, (num2<double>{1920, 1080}));
    EXPECT_EQ(background.fill->color, Color(0xff000000u));
    EXPECT_EQ(background.clippingMask().controlPointRect().size, (num2<double>{1920, 1080}));
    EXPECT_TRUE(background.isComposition);
    EXPECT_FALSE(background.inheritsStyle);
    EXPECT_FALSE(background.linearGamma);

    comp->setBackgroundColor(Color(0x00ffffffu));
    const PolyMesh transparent = meshOf(comp, "polyMesh");
    EXPECT_TRUE(transparent.geometry()->empty());
    EXPECT_EQ(transparent.clippingMask().controlPointRect().size, (num2<double>{1920, 1080}));

    comp->setWhiteBackground();
    EXPECT_EQ(comp->getBackground(), Color(0xffffffffu));
    comp->setLinearGamma();
    comp->setLinearGamma();
    EXPECT_TRUE(comp->isLinearGamma());
    EXPECT_TRUE(meshOf(comp, "polyMesh").linearGamma);
}

TEST_F(CompBackgroundCameraTest, TheFirstVisibleConnectedCameraInChildOrderViewsTheComposition) {
    auto* unlisted = camera(comp, false);
    EXPECT_EQ(comp->getFirstCamera().second, nullptr);
    EXPECT_TRUE(comp->cameraMatrix().isFinite());
    EXPECT_EQ(comp->cameraMatrix(), SkM44());

    // The child list reads: group (nested), hidden, later; the unlisted camera is last.
    auto* later = camera(comp, true);
    auto* hidden = camera(comp, true);
    hidden->setAttr("hidden", Var(true));
    EXPECT_EQ(comp->getFirstCamera().second, later);
    auto* group = add<GroupNode>("group", comp);
    auto* nested = camera(group, true);
    const auto [element, found] = comp->getFirstCamera();
    EXPECT_EQ(found, nested);
    EXPECT_EQ(element->inputNode(), nested);
    InputManager manager(comp->cameraMatrixAttr(), nullptr, false);
    EXPECT_EQ(comp->getFirstCamera(manager).second, nested);
    nested->setAttr("hidden", Var(true));
    EXPECT_EQ(comp->getFirstCamera().second, later);
    EXPECT_NE(comp->getFirstCamera().second, unlisted);
}

TEST_F(CompBackgroundCameraTest, TheCameraMatrixProjectsTheLayerPlaneOneToOneAtTheZoomDistance) {
    auto* view = camera(comp, true);
    view->setAttr("position", Var(num3<double>{0, 0, 500}));
    view->setAttr("zoom", Var(500.0));
    // Skia's projection keeps 1 in its corner, so the distance counts one unit more.
    const SkV4 projected = comp->cameraMatrix().map(10, 20, 0, 1);
    EXPECT_NEAR(projected.x / projected.w, 10.0 * 500 / 501, 1e-3);
    EXPECT_NEAR(projected.y / projected.w, 20.0 * 500 / 501, 1e-3);
    view->setAttr("zoom", Var(0.0));
    const SkM44 closed = comp->cameraMatrix();
    view->setAttr("zoom", Var(1.0));
    EXPECT_EQ(comp->cameraMatrix(), closed);
}

TEST_F(CompBackgroundCameraTest, CamerasAimByRotationOrAtTheirLookAtPoint) {
    struct Case {
        const char* name;
        short type;
        num3<double> position;
        num3<double> positionOffset;
        num3<double> rotation;
        num3<double> lookAt;
        num3<double> lookAtOffset;
        num3<double> outPosition;
        num3<double> outRotation;
        num3<double> outLookAt;
    };
    const Case cases[] = {
        {"free camera looks ahead",
         0,
         {0, 0, -500},
         {},
         {0, 30, 0},
         {},
         {},
         {0, 0, -500},
         {0, 30, 0},
         {0, 0, -501}},
        {"aimed camera drops its rotation", 1, {}, {}, {10, 20, 30}, {5, 5, 0}, {1, 0, 0}, {}, {}, {6, 5, 0}},
        {"offsets add to the position", 0, {10, 0, 0}, {5, 0, 0}, {}, {}, {}, {15, 0, 0}, {}, {15, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = camera(comp, false);
        node->setAttr("cameraType", Var(c.type));
        node->setAttr("position", Var(c.position));
        node->setAttr("positionOffset", Var(c.positionOffset));
        node->setAttr("rotation", Var(c.rotation));
        node->setAttr("lookAt", Var(c.lookAt));
        node->setAttr("lookAtOffset", Var(c.lookAtOffset));
        const orrery::ThreeDTransform out = outOf(node);
        EXPECT_EQ((num3<double>{out.positionX, out.positionY, out.positionZ}), c.outPosition);
        EXPECT_EQ((num3<double>{out.rotationX, out.rotationY, out.rotationZ}), c.outRotation);
        EXPECT_EQ((num3<double>{out.targetX, out.targetY, out.targetZ}), c.outLookAt);
    }
    auto* node = camera(comp, false);
    node->setAttr("position", Var(num3<double>{1, 2, 3}));
    node->setAttr("lookAt", Var(num3<double>{4, 5, 6}));
    EXPECT_EQ(node->position(), (num3<double>{1, 2, -3}));
    EXPECT_EQ(node->lookAt(), (num3<double>{4, 5, -6}));
    EXPECT_TRUE(node->is3D());
    node->setAttr("position", Var(num3<double>{100, 0, 0}));
    EXPECT_TRUE(node->getAttr("transform").as<SkMatrix>().isIdentity());
    node->setAttr("hidden", Var(true));
    const orrery::ThreeDTransform off = outOf(node);
    EXPECT_EQ((num3<double>{off.positionX, off.positionY, off.positionZ}), (num3<double>{0, 0, 0}));
    EXPECT_EQ(off.perspectiveDistance, 1000.0f);
}

TEST_F(CompBackgroundCameraTest, ACameraSwitchedOffByItsCurveIsHidden) {
    auto* node = camera(comp, true);
    auto* curve = add<VisibilityCurve>("visibilityCurve", node);
    addKey(curve, 10, 1.0);
    addKey(curve, 20, -1.0);
    connect(curve, "out", node, "on");
    curve->setAttr("time", Var(15.0));
    EXPECT_FALSE(node->isHidden());
    curve->setAttr("time", Var(25.0));
    EXPECT_TRUE(node->isHidden());
    EXPECT_FALSE(node->getAttr("hidden").as<bool>());
    EXPECT_FALSE(comp->hasCamera());
}

TEST_F(CompBackgroundCameraTest, MarkersComeFromTheConnectedFolders) {
    ChangeJournal journal;
    graph.setCallbackDelegate(&journal);
    EXPECT_TRUE(comp->getTimeMarkers().empty());
    NodeBase* folder = add("timeMarkerFolder");
    connect(folder, "id", comp, "timeMarkers");
    auto* relative = add<TimeMarkerNode>("timeMarker");
    graph.parentNode(relative, folder);
    journal.changed.clear();
    folder->didAddChild(relative);
    EXPECT_TRUE(journal.reported("timeMarkerFolder#1.needUpdate"));
    relative->setAttr("useRelPlacement", Var(true));
    relative->setAttr("frameRange", Var(num2<int>{0, 100}));
    struct Case {
        double fraction;
        double frame;
    };
    for (const Case& c : {Case{0.25, 25}, Case{1.5, 150}, Case{-0.5, -50}}) {
        relative->setAttr("relTime", Var(c.fraction));
        EXPECT_DOUBLE_EQ(relative->getAttr("out").as<double>(), c.frame);
        EXPECT_TRUE(journal.reported("timeMarkerFolder#1.needUpdate"));
    }
    auto* absolute = add<TimeMarkerNode>("timeMarker");
    absolute->setAttr("absTime", Var(12.0));
    EXPECT_DOUBLE_EQ(absolute->getAttr("out").as<double>(), 12.0);
    EXPECT_EQ(comp->getTimeMarkers(), (std::vector<NodeBase*>{relative}));

    NodeBase* endpoints = add("timeMarkerFolder");
    connect(endpoints, "id", comp, "endpointMarkers");
    graph.parentNode(absolute, endpoints);
    EXPECT_EQ(comp->getEndpointMarkers(), (std::pair<NodeBase*, NodeBase*>{nullptr, nullptr}));
    EXPECT_EQ(comp->getAllMarkers(), (std::vector<NodeBase*>{relative}));
    auto* second = add<TimeMarkerNode>("timeMarker");
    graph.parentNode(second, endpoints);
    EXPECT_EQ(comp->getEndpointMarkers(), (std::pair<NodeBase*, NodeBase*>{second, absolute}));
    EXPECT_EQ(comp->getAllMarkers(), (std::vector<NodeBase*>{relative, second, absolute}));

    comp->setAttr("beatMarkers.enabled", Var(true));
    comp->setAttr("beatMarkers.bpm", Var(96.0));
    comp->setAttr("beatMarkers.offset", Var(2.5));
    comp->setAttr("beatMarkers.bars", Var(3));
    EXPECT_TRUE(comp->beatMarkersEnabled());
    EXPECT_EQ(comp->beatMarkersBPM(), 96.0);
    EXPECT_EQ(comp->beatMarkersOffset(), 2.5);
    EXPECT_EQ(comp->beatMarkersBars(), 3);
    graph.setCallbackDelegate(nullptr);
}

} // namespace

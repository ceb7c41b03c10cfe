#include "core/nodes/EditableShape.h"
#include "core/geometry/editable/EditablePath.h"
#include "core/graph/AnimationCurvePath.h"
#include "core/nodes/CompNode.h"
#include "core/util/KeyData.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/core/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::editable::EditablePath;
using orrery::test::NodeGraphTest;

EditablePath square(double left, double bottom, double size) {
    orrery::Path path;
    path.addScreenRect({left, bottom}, {size, size});
    return EditablePath(path);
}

// A copy that keeps the point ids, moved along x, so that keys blend point by point.
EditablePath movedAlongX(const EditablePath& path, double dx) {
    EditablePath copy = path;
    for (auto& contour : copy) {
        for (auto& point : contour)
            point.setPosition({point.position().x + dx, point.position().y}, true);
    }
    return copy;
}

// An editable square 10 wide, animated 10 units to the right per frame, at x from 0 to 10 at the current
// frame 5 of a composition with a transparent background. It has no fill of its own, so only its onion
// skins show.
class EditableShapeTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
        comp->setResolution({200, 40});
        comp->setBackgroundColor(Color(0x00000000u));
        shape = add<EditableShape>("editableShape", comp);
        shape->setAttr("onionSkinning", Var(true));
        curve = add<AnimationCurvePath>("animationPath", comp);
        const EditablePath start = square(-50, -5, 10);
        addPathKey(0, start);
        addPathKey(10, movedAlongX(start, 100));
        connect(comp, "time", curve, "time");
        connect(curve, "out", shape, "inputPath");
        comp->setTime(5);
    }

    void addPathKey(int frame, const EditablePath& path) {
        KeyData data(false);
        data.set(path, std::nullopt, std::nullopt, orrery::KeyInterpolationType::Linear);
        addKey(curve, frame, data);
    }

    // The alpha at each x, on the squares' centre line or along their top edge.
    std::vector<int> alphasAt(const ShapeRendering::OnionSkin& onion, const std::vector<double>& xs,
                              double y) {
        sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(200, 40);
        SkCanvas* canvas = surface->getCanvas();
        canvas->setMatrix(SkMatrix::Concat(SkMatrix::Translate(100, 20), SkMatrix::Scale(1, -1)));
        ShapeRendering::PaintInfo info;
        info.canvas = canvas;
        info.onionSkin = onion;
        comp->updateRenderTree();
        comp->paint(info);
        std::vector<int> alphas;
        for (double x : xs)
            alphas.push_back(int(SkColorGetA(orrery::test::colorAt(*surface, x, y))));
        return alphas;
    }

    static void expectAlphas(const std::vector<int>& actual, const std::vector<int>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1) << "sample " << i;
    }

    static ShapeRendering::OnionSkin onion(int before, int after, bool outlines) {
        ShapeRendering::OnionSkin settings;
        settings.enabled = true;
        settings.framesBefore = before;
        settings.framesAfter = after;
        settings.outlinesOnly = outlines;
        settings.beforeColor = Color(0xffff0000u);
        settings.afterColor = Color(0x8000ff00u);
        return settings;
    }

    CompNode* comp = nullptr;
    EditableShape* shape = nullptr;
    AnimationCurvePath* curve = nullptr;
};

// Ghost centres: frames -1, -2, -3 at x = -5, -15, -25; frames +1, +2 at x = 15, 25.
const std::vector<double> kGhosts{-5, -15, -25, 15, 25};

TEST_F(EditableShapeTest, GhostsFillWithOneAlphaPerSideAndFadeTheirOutlines) {
    EXPECT_TRUE(shape->isAnimated());
    // e = 85/255 before, 127/255 after: fills 255 * e = 85 and 128 * e = 63.
    expectAlphas(alphasAt(onion(3, 2, false), kGhosts, 0), {85, 85, 85, 63, 63});
    // Outlines fade by (i - 1) * e: 255, 169, 84 before; 128, 64 after.
    expectAlphas(alphasAt(onion(3, 2, true), kGhosts, 4.5), {255, 169, 84, 128, 64});
    // Outline-only draws no fills.
    expectAlphas(alphasAt(onion(3, 2, true), kGhosts, 0), {0, 0, 0, 0, 0});
}

TEST_F(EditableShapeTest, NoGhostsUnlessEverySwitchIsOnAndThePathIsAnimated) {
    struct Case {
        const char* name;
        ShapeRendering::OnionSkin settings;
        bool layerSwitch;
    };
    ShapeRendering::OnionSkin disabled = onion(3, 2, false);
    disabled.enabled = false;
    for (const Case& c :
         {Case{"counts 0 and 0", onion(0, 0, false), true}, Case{"off in the preferences", disabled, true},
          Case{"off on the layer", onion(3, 2, false), false}}) {
        SCOPED_TRACE(c.name);
        shape->setAttr("onionSkinning", Var(c.layerSwitch));
        expectAlphas(alphasAt(c.settings, kGhosts, 0), {0, 0, 0, 0, 0});
    }
    shape->setAttr("onionSkinning", Var(true));
    graph.disconnectAttribute(shape->getNodeAttribute("inputPath"));
    shape->setAttr("inputPath", Var(square(-5, -5, 10)));
    EXPECT_FALSE(shape->isAnimated());
    expectAlphas(alphasAt(onion(3, 2, false), kGhosts, 0), {0, 0, 0, 0, 0});
}

TEST_F(EditableShapeTest, FillRuleNumbersPutEvenOddFirst) {
    auto* still = add<EditableShape>("editableShape", comp);
    EditablePath path = square(0, 0, 10);
    path.setFillType(SkPathFillType::kInverseWinding);
    still->setAttr("inputPath", Var(path));
    struct Case {
        int rule;
        SkPathFillType fill;
    };
    for (const Case& c : {Case{0, SkPathFillType::kEvenOdd}, Case{1, SkPathFillType::kWinding},
                          Case{7, path.path().fillRule()}}) {
        SCOPED_TRACE(c.rule);
        still->setAttr("fillRule", Var(c.rule));
        EXPECT_EQ(meshOf(still, "polyMesh").geometry()->fillRule(), c.fill);
    }
}

TEST_F(EditableShapeTest, KeyframesOrderByTheirFrameStrictly) {
    NodeBase* early = addKey(curve, 3, 1.0);
    NodeBase* late = addKey(curve, 8, 1.0);
    NodeBase* alsoLate = addKey(curve, 8, 2.0);
    EXPECT_TRUE(keyframeFrameLess(early, late));
    EXPECT_FALSE(keyframeFrameLess(late, early));
    EXPECT_FALSE(keyframeFrameLess(late, alsoLate));
    EXPECT_FALSE(keyframeFrameLess(alsoLate, late));
}

} // namespace

#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "core/render/painting/PaintInfo.h"
#include "include/core/SkColor.h"
#include "include/core/SkSurface.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/core/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::test::expectColor;
using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

// A composition of 40 by 30 drawn onto a surface of 60 by 40.
class CompositionRenderTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
        comp->setResolution({40, 30});
        comp->setBackgroundColor(Color(0xff202020u));
    }

    void render() { surface = orrery::test::renderComposition(comp, 60, 40); }

    SkColor at(double x, double y) { return orrery::test::colorAt(*surface, x, y); }

    CompNode* comp = nullptr;
    sk_sp<SkSurface> surface;
};

TEST_F(CompositionRenderTest, ShapesAndAGroupPaintThroughTheRenderItemsInsideTheFrame) {
    coloredRectangle(Color(0xffff0000u), {10, 10}, {-10, 0}, comp);
    auto* group = add<GroupNode>("group", comp);
    group->setAttr("opacity", Var(50.0));
    coloredRectangle(Color(0xff00ff00u), {10, 10}, {10, 0}, group);
    coloredRectangle(Color(0xff0000ffu), {10, 10}, {14, 0}, group);
    coloredRectangle(Color(0xffffffffu), {20, 4}, {20, -10}, comp);
    coloredRectangle(Color(0xffffff00u), {6, 6}, {-10, -10}, comp)->setAttr("hidden", Var(true));
    render();

    struct Sample {
        const char* name;
        num2<double> point;
        SkColor color;
    };
    const Sample samples[] = {
        {"background", {0, 10}, 0xff202020},
        {"a shape of the composition", {-10, 0}, 0xffff0000},
        {"the lower child of the group at half opacity", {7, 0}, 0xff108f10},
        {"where the children overlap the upper one hides the lower inside the group's layer",
         {12, 0},
         0xff10108f},
        {"the upper child alone", {17, 0}, 0xff10108f},
        {"a shape reaching past the frame, inside it", {15, -10}, 0xffffffff},
        {"the same shape outside the frame", {25, -10}, 0x00000000},
        {"a hidden shape", {-10, -10}, 0xff202020},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        expectColor(at(sample.point.x, sample.point.y), sample.color);
    }
}

TEST_F(CompositionRenderTest, LayersOutsideTheFrameCanBePickedButAMaskCutsItsSubtreeOff) {
    TestRectangle* outside = coloredRectangle(Color(0xffffffffu), {10, 10}, {25, 0}, comp);
    auto* group = add<GroupNode>("group", comp);
    TestRectangle* mask = coloredRectangle(Color(0xffffffffu), {4, 4}, {-10, -10}, nullptr);
    const int index = appendConnected(mask, group, "masks", "shape");
    group->setAttr("masks." + std::to_string(index) + ".mode", Var(2));
    coloredRectangle(Color(0xffffffffu), {4, 4}, {0, -10}, group);
    TestRectangle* inside = coloredRectangle(Color(0xffffffffu), {4, 4}, {-10, -10}, group);
    render();

    const auto picked = [&](num2<double> point) {
        std::vector<IRenderItem*> found;
        comp->recursiveHitTest(point, 2.0, {1, 1}, found, std::nullopt);
        return found;
    };
    // The composition itself is hit where its background is; parents come before their children.
    EXPECT_EQ(picked({25, 0}), (std::vector<IRenderItem*>{outside}));
    EXPECT_EQ(picked({0, -10}), (std::vector<IRenderItem*>{comp}));
    EXPECT_EQ(picked({-10, -10}), (std::vector<IRenderItem*>{comp, inside}));
    // The mask clips the group's children when they are painted, too.
    expectColor(at(-10, -10), 0xffffffff);
    expectColor(at(0, -10), 0xff202020);
}

TEST_F(CompositionRenderTest, ALinearGammaCompositionIsConvertedToSRGB) {
    comp->setBackgroundColor(Color(0xff808080u));
    render();
    expectColor(at(0, 0), 0xff808080);
    comp->setLinearGamma();
    render();
    expectColor(at(0, 0), 0xffbcbcbc);
}

} // namespace

#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/CompNode.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/core/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

// A white bar 4 wide moving 40 units to the right per frame, at the origin at the current frame, in a
// composition with a transparent background.
class ShapePaintingTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
        comp->setResolution({100, 20});
        comp->setBackgroundColor(Color(0x00000000u));
        comp->setAttr("motionBlur", Var(short(1)));
        bar = rectangle(4, 10, comp);
        bar->setAttr("motionBlur", Var(short(1)));
        auto* curve = add<AnimationCurveNode>("animationCurve", comp);
        curve->currentLayer();
        addKey(curve, 0, -200.0);
        addKey(curve, 10, 200.0);
        connect(comp, "time", curve, "time");
        connect(curve, "out", bar, "position.x");
        comp->setTime(5);
    }

    void blur(int samples, double shutter, double align) {
        comp->setAttr("motionBlurSamples", Var(samples));
        comp->setAttr("shutterAngle", Var(shutter));
        comp->setAttr("blurAlign", Var(align));
    }

    // The alpha of the drawing at each x on the bar's centre line.
    std::vector<int> alphasAt(const std::vector<double>& xs) {
        const sk_sp<SkSurface> surface = orrery::test::renderComposition(comp, 100, 20);
        std::vector<int> alphas;
        for (double x : xs)
            alphas.push_back(int(SkColorGetA(orrery::test::colorAt(*surface, x, 0))));
        return alphas;
    }

    static void expectAlphas(const std::vector<int>& actual, const std::vector<int>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1) << "sample " << i;
    }

    CompNode* comp = nullptr;
    TestRectangle* bar = nullptr;
};

TEST_F(ShapePaintingTest, MotionBlurAddsSamplesAcrossTheShutterInterval) {
    // Four samples over a whole frame from the current time: 0, 0.25, 0.5 and 0.75 frames on.
    blur(4, 360, 100);
    expectAlphas(alphasAt({0, 10, 20, 30, 5, -10}), {64, 64, 64, 63, 0, 0});
    // Three samples over half a frame centred on the current time: -0.25, -0.083 and 0.083 frames.
    blur(3, 180, 0);
    expectAlphas(alphasAt({-10, -3.6, 3.6, 10}), {85, 85, 85, 0});
}

TEST_F(ShapePaintingTest, WithoutSamplesOrShutterOrTheCompositionsConsentTheShapeIsDrawnOnce) {
    struct Case {
        const char* name;
        int samples;
        double shutter;
        short compositionMode;
        short shapeMode;
    };
    const Case cases[] = {
        {"one sample", 1, 360, 1, 1},
        {"no samples", 0, 360, 1, 1},
        {"a negative sample count", -3, 360, 1, 1},
        {"a closed shutter", 4, 0, 1, 1},
        {"the composition draws no motion blur", 4, 360, 0, 1},
        {"the shape blurs by filter instead", 4, 360, 1, 2},
    };
    bar->setAttr("opacity", Var(50.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blur(c.samples, c.shutter, 100);
        comp->setAttr("motionBlur", Var(c.compositionMode));
        bar->setAttr("motionBlur", Var(c.shapeMode));
        // Drawn once, at the shape's opacity taken once.
        expectAlphas(alphasAt({0, 10}), {128, 0});
    }
}

} // namespace

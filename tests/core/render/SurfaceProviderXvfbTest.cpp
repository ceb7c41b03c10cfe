#include "core/render/GPUSupport.h"
#include "core/render/SurfaceProvider.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "tests/support/LogCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// One GPU support for the whole run, never destroyed: terminating GLFW unloads the OpenGL driver,
// whose own allocations the leak checker would then report.
bool gpuReady() {
    static const orrery::GPUSupport* const gpu = new orrery::GPUSupport;
    return gpu->initialised();
}

// A composition drawn in composition coordinates: a gradient, a star and a half-transparent disc.
void drawScene(SkCanvas* canvas) {
    canvas->clear(SK_ColorTRANSPARENT);
    const SkPoint points[2] = {{-32, -24}, {32, 24}};
    const SkColor colors[2] = {SK_ColorRED, SK_ColorBLUE};
    SkPaint gradient;
    gradient.setShader(SkGradientShader::MakeLinear(points, colors, nullptr, 2, SkTileMode::kClamp));
    canvas->drawRect(SkRect::MakeXYWH(-30, -20, 40, 30), gradient);
    SkPath star;
    star.moveTo(0, 20);
    star.lineTo(10, -15);
    star.lineTo(-15, 8);
    star.lineTo(15, 8);
    star.lineTo(-10, -15);
    star.close();
    SkPaint green;
    green.setAntiAlias(true);
    green.setColor(SkColorSetARGB(255, 30, 200, 60));
    canvas->drawPath(star, green);
    SkPaint disc;
    disc.setAntiAlias(true);
    disc.setColor(SkColorSetARGB(128, 250, 220, 20));
    canvas->drawCircle(12, 10, 9, disc);
}

SkBitmap render(int backend, num2<int> resolution, double scale) {
    orrery::SurfaceProvider provider(backend, resolution, scale);
    const sk_sp<SkSurface> surface = provider.surface();
    SkBitmap pixels;
    if (!surface) {
        return pixels;
    }
    provider.start();
    drawScene(surface->getCanvas());
    surface->flush();
    provider.finaliseRender();
    pixels.allocPixels(
        SkImageInfo::Make(surface->width(), surface->height(), kRGBA_8888_SkColorType, kPremul_SkAlphaType));
    EXPECT_TRUE(surface->readPixels(pixels, 0, 0));
    provider.end();
    return pixels;
}

class SurfaceProviderXvfbTest : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override {
        if (!gpuReady()) {
            GTEST_SKIP() << "no display: GPU surfaces need an X server";
        }
    }
};

TEST_F(SurfaceProviderXvfbTest, GpuPixelsEqualCpuPixels) {
    for (const double scale : {1.0, 1.5, 0.5}) {
        SCOPED_TRACE(scale);
        const SkBitmap gpu = render(1, {64, 48}, scale);
        const SkBitmap cpu = render(0, {64, 48}, scale);
        ASSERT_FALSE(gpu.drawsNothing());
        ASSERT_EQ(gpu.width(), static_cast<int>(64 * scale));
        ASSERT_EQ(gpu.height(), static_cast<int>(48 * scale));
        ASSERT_EQ(gpu.dimensions(), cpu.dimensions());
        EXPECT_EQ(std::memcmp(gpu.getPixels(), cpu.getPixels(), gpu.computeByteSize()), 0);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SurfaceProviderXvfbTest, GpuSurfaceMapsCompositionCoordinates) {
    orrery::SurfaceProvider provider(1, {3, 3}, 0.5);
    ASSERT_TRUE(provider.surface());
    EXPECT_EQ(provider.surface()->width(), 1);
    EXPECT_EQ(provider.surface()->getCanvas()->getTotalMatrix().mapPoint({0, 0}), (SkPoint{0.75f, 0.75f}));
    orrery::SurfaceProvider large(1, {1920, 1080}, 1.5);
    ASSERT_TRUE(large.surface());
    EXPECT_EQ(large.surface()->imageInfo().dimensions(), (SkISize{2880, 1620}));
    EXPECT_EQ(large.surface()->getCanvas()->getTotalMatrix().mapPoint({0, 10}), (SkPoint{1440, 795}));
}

TEST_F(SurfaceProviderXvfbTest, CallersContextStaysCurrentOutsideFrames) {
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* caller = glfwCreateWindow(1, 1, "", nullptr, nullptr);
    ASSERT_TRUE(caller);
    glfwMakeContextCurrent(caller);
    {
        orrery::SurfaceProvider provider(1, {16, 16}, 1.0);
        ASSERT_TRUE(provider.surface());
        EXPECT_EQ(glfwGetCurrentContext(), caller);
        for (int frame = 0; frame < 2; ++frame) {
            provider.start();
            EXPECT_NE(glfwGetCurrentContext(), caller);
            EXPECT_NE(glfwGetCurrentContext(), nullptr);
            provider.end();
            EXPECT_EQ(glfwGetCurrentContext(), caller);
        }
    }
    EXPECT_EQ(glfwGetCurrentContext(), caller);
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(caller);
}

} // namespace

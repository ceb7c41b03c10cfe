#include "core/render/SurfaceProvider.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(SurfaceProvider, RasterSurfaceSizesAndMatrix) {
    struct Case {
        int backend;
        num2<int> resolution;
        double scale;
        SkISize size;
        SkPoint centre; // where the composition origin lands
    };
    const Case cases[] = {
        {0, {1920, 1080}, 0.5, {960, 540}, {480, 270}},
        {2, {1920, 1080}, 1.5, {2880, 1620}, {1440, 810}},
        {-1, {3, 3}, 0.5, {1, 1}, {0.75f, 0.75f}},
        {0, {101, 51}, 1.0, {101, 51}, {50.5f, 25.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resolution.x << "x" << c.resolution.y << " at " << c.scale);
        orrery::SurfaceProvider provider(c.backend, c.resolution, c.scale);
        const sk_sp<SkSurface> surface = provider.surface();
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->imageInfo().dimensions(), c.size);
        EXPECT_EQ(surface->imageInfo().colorType(), kBGRA_8888_SkColorType);
        EXPECT_EQ(surface->imageInfo().alphaType(), kPremul_SkAlphaType);
        const SkMatrix matrix = surface->getCanvas()->getTotalMatrix();
        EXPECT_EQ(matrix.mapPoint({0, 0}), c.centre);
        // y points up: a point above the origin lands on a smaller row.
        const SkPoint up = matrix.mapPoint({0, 10});
        EXPECT_FLOAT_EQ(up.y(), c.centre.y() - static_cast<float>(10 * c.scale));
        const SkPoint right = matrix.mapPoint({10, 0});
        EXPECT_FLOAT_EQ(right.x(), c.centre.x() + static_cast<float>(10 * c.scale));
    }
}

TEST(SurfaceProvider, DrawsCompositionPointsAboveTheCentre) {
    orrery::SurfaceProvider provider(0, {100, 100}, 1.0);
    const sk_sp<SkSurface> surface = provider.surface();
    ASSERT_TRUE(surface);
    provider.start();
    SkPaint red;
    red.setColor(SK_ColorRED);
    surface->getCanvas()->drawRect(SkRect::MakeXYWH(-2, 18, 4, 4), red);
    surface->flush();
    provider.finaliseRender();
    SkPixmap pixels;
    ASSERT_TRUE(surface->peekPixels(&pixels));
    EXPECT_EQ(pixels.getColor(50, 30), SK_ColorRED);
    EXPECT_EQ(pixels.getColor(50, 70), SK_ColorTRANSPARENT);
    provider.end();
}

TEST(SurfaceProvider, GpuRequestsWithoutGpuSupportDrawWithTheCpu) {
    orrery::test::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        orrery::SurfaceProvider provider(1, {32, 16}, 1.0);
        ASSERT_TRUE(provider.surface());
        SkPixmap pixels;
        EXPECT_TRUE(provider.surface()->peekPixels(&pixels));
        EXPECT_EQ(pixels.width(), 32);
    }
    EXPECT_EQ(log.texts(), std::vector<std::string>{"No GPU surface could be made; drawing with the CPU."});
    EXPECT_EQ(log.lines().front().level, spdlog::level::warn);
}

} // namespace

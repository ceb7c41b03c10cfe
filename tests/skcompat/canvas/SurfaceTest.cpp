#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Surface, InvalidInfosMakeNoSurface) {
    std::vector<uint32_t> pixels(16);
    const SkImageInfo valid = SkImageInfo::MakeN32Premul(4, 4);
    EXPECT_EQ(SkSurface::MakeRaster(SkImageInfo::MakeN32Premul(0, 4)), nullptr);
    EXPECT_EQ(SkSurface::MakeRaster(SkImageInfo::Make(4, 4, kUnknown_SkColorType, kPremul_SkAlphaType)),
              nullptr);
    EXPECT_EQ(SkSurface::MakeRaster(valid, 8, nullptr), nullptr);
    EXPECT_EQ(SkSurface::MakeRasterDirect(valid, nullptr, 16), nullptr);
    EXPECT_EQ(SkSurface::MakeRasterDirect(valid, pixels.data(), 8), nullptr);
    EXPECT_EQ(SkSurface::MakeRasterN32Premul(-1, 3), nullptr);
}

// skia's limits: at most 2^31 - 1 bytes of pixels, and sides up to a quarter of the int range. Nothing
// is allocated for a refused surface (46341 x 46341 would be 8 GB).
TEST(Surface, PixelBuffersBeyondSkiasLimitsAreRefused) {
    EXPECT_EQ(SkSurface::MakeRasterN32Premul(46341, 46341), nullptr);
    EXPECT_EQ(SkSurface::MakeRasterN32Premul(1, (SK_MaxS32 >> 2) + 1), nullptr);
    EXPECT_EQ(SkSurface::MakeRaster(SkImageInfo::MakeN32Premul(16384, 32768)), nullptr);
    EXPECT_EQ(SkSurface::MakeRaster(SkImageInfo::MakeN32Premul(1, 1 << 20), size_t(1) << 12, nullptr),
              nullptr);
    uint32_t pixel = 0;
    EXPECT_EQ(SkSurface::MakeRasterDirect(SkImageInfo::MakeN32Premul(40000, 40000), &pixel, 160000), nullptr);
    // A long single row is well within them.
    EXPECT_NE(SkSurface::MakeRasterN32Premul(1 << 16, 1), nullptr);
}

TEST(Surface, DirectSurfacesDrawIntoTheCallersPixels) {
    std::vector<uint32_t> pixels(4 * 3, 0xDEADBEEF);
    sk_sp<SkSurface> surface =
        SkSurface::MakeRasterDirect(SkImageInfo::Make(3, 3, kRGBA_8888_SkColorType, kPremul_SkAlphaType),
                                    pixels.data(), 4 * sizeof(uint32_t));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getCanvas(), surface->getCanvas());
    surface->getCanvas()->clear(SK_ColorRED);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(pixels[y * 4 + x], 0xFF0000FFu) << x << "," << y;
        }
        // Padding past the row is left alone.
        EXPECT_EQ(pixels[y * 4 + 3], 0xDEADBEEFu);
    }
}

TEST(Surface, SnapshotsKeepThePixelsOfTheirMoment) {
    sk_sp<SkSurface> surface =
        SkSurface::MakeRaster(SkImageInfo::Make(2, 2, kRGBA_F16_SkColorType, kPremul_SkAlphaType));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width(), 2);
    EXPECT_EQ(surface->imageInfo().colorType(), kRGBA_F16_SkColorType);
    surface->getCanvas()->clear(SK_ColorGREEN);
    sk_sp<SkImage> snapshot = surface->makeImageSnapshot();
    surface->getCanvas()->clear(SK_ColorBLUE);
    SkPixmap pixmap;
    ASSERT_TRUE(snapshot->peekPixels(&pixmap));
    EXPECT_EQ(pixmap.getColor(1, 1), SK_ColorGREEN);

    uint32_t pixel = 0;
    ASSERT_TRUE(surface->readPixels(SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, 1, 0));
    EXPECT_EQ(pixel, SkPreMultiplyColor(SK_ColorBLUE));

    sk_sp<SkSurface> other = surface->makeSurface(SkImageInfo::MakeN32Premul(5, 6));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->height(), 6);
    ASSERT_TRUE(other->peekPixels(&pixmap));
    EXPECT_EQ(pixmap.getColor(4, 5), SK_ColorTRANSPARENT);
}

} // namespace

#include "include/core/SkBitmap.h"
#include "include/core/SkData.h"
#include "include/core/SkImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Bitmap, AllocEraseAndReadColours) {
    SkBitmap bitmap;
    EXPECT_TRUE(bitmap.isNull());
    EXPECT_TRUE(bitmap.drawsNothing());
    ASSERT_TRUE(bitmap.tryAllocN32Pixels(3, 2));
    EXPECT_FALSE(bitmap.drawsNothing());
    EXPECT_EQ(bitmap.rowBytes(), 12u);
    EXPECT_EQ(bitmap.getColor(2, 1), SK_ColorTRANSPARENT); // new pixels are zero

    bitmap.eraseColor(SkColorSetARGB(128, 255, 0, 0));
    // Stored premultiplied in BGRA order; read back unpremultiplied.
    EXPECT_EQ(*bitmap.getAddr32(1, 1), 0x80800000u);
    EXPECT_EQ(bitmap.getColor(1, 1), SkColorSetARGB(128, 255, 0, 0));
    EXPECT_NEAR(bitmap.getAlphaf(0, 0), 128 / 255.0f, 1e-6f);

    bitmap.erase(SK_ColorBLUE, SkIRect::MakeXYWH(2, 0, 5, 1));
    EXPECT_EQ(bitmap.getColor(2, 0), SK_ColorBLUE);
    EXPECT_EQ(bitmap.getColor(1, 0), SkColorSetARGB(128, 255, 0, 0));
    EXPECT_EQ(bitmap.getColor(2, 1), SkColorSetARGB(128, 255, 0, 0));
    EXPECT_EQ(bitmap.getColor(5, 5), SK_ColorTRANSPARENT); // outside
}

TEST(Bitmap, LargeBitmapsAreZeroedAndWritableToTheirEnd) {
    // Sizes around whole and half multiples of the 2 MB large page, where the mapping is trimmed.
    const SkISize sizes[] = {{1024, 1024}, {1024, 1025}, {1920, 1080}, {1000, 1535}, {4096, 1023}};
    for (const SkISize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        SkBitmap bitmap;
        ASSERT_TRUE(bitmap.tryAllocN32Pixels(size.width(), size.height()));
        const int right = size.width() - 1, bottom = size.height() - 1;
        EXPECT_EQ(bitmap.getColor(0, 0), SK_ColorTRANSPARENT);
        EXPECT_EQ(bitmap.getColor(right, bottom), SK_ColorTRANSPARENT);
        *bitmap.getAddr32(right, bottom) = 0xff0000ffu;
        EXPECT_EQ(bitmap.getColor(right, bottom), SK_ColorBLUE);
    }
}

TEST(Bitmap, PixmapColoursOfEveryFormat) {
    const SkColor4f color = {1, 0.5f, 0.25f, 0.5f};
    for (SkColorType ct :
         {kRGBA_8888_SkColorType, kBGRA_8888_SkColorType, kRGBA_F16_SkColorType, kRGBA_F32_SkColorType}) {
        for (SkAlphaType at : {kPremul_SkAlphaType, kUnpremul_SkAlphaType}) {
            SCOPED_TRACE(testing::Message() << ct << " " << at);
            SkBitmap bitmap;
            ASSERT_TRUE(bitmap.tryAllocPixels(SkImageInfo::Make(2, 2, ct, at)));
            bitmap.eraseColor(color);
            SkColor4f got = bitmap.getColor4f(1, 1);
            EXPECT_NEAR(got.fR, color.fR, 3e-3f);
            EXPECT_NEAR(got.fG, color.fG, 3e-3f);
            EXPECT_NEAR(got.fB, color.fB, 3e-3f);
            EXPECT_NEAR(got.fA, color.fA, 3e-3f);
            EXPECT_EQ(bitmap.getColor(0, 0), SkColorSetARGB(128, 255, 128, 64));
        }
    }
    SkBitmap alpha;
    ASSERT_TRUE(alpha.tryAllocPixels(SkImageInfo::MakeA8(1, 1)));
    alpha.eraseColor(SkColorSetARGB(51, 255, 255, 255));
    EXPECT_EQ(alpha.getColor(0, 0), SkColorSetARGB(51, 0, 0, 0));
}

TEST(Bitmap, SetInfoRejectsBadRowBytes) {
    SkBitmap bitmap;
    EXPECT_FALSE(bitmap.setInfo(SkImageInfo::MakeN32Premul(10, 10), 39));
    EXPECT_TRUE(bitmap.info().isEmpty());
    EXPECT_FALSE(bitmap.setInfo(SkImageInfo::MakeN32Premul(10, 10), 42));
    EXPECT_FALSE(bitmap.setInfo(SkImageInfo::Make(2, 2, kRGBA_8888_SkColorType, kUnknown_SkAlphaType)));
    EXPECT_TRUE(bitmap.setInfo(SkImageInfo::MakeN32Premul(10, 10)));
    EXPECT_EQ(bitmap.rowBytes(), 40u);
    EXPECT_TRUE(bitmap.isNull());
    // Rows must fit in 31 bits.
    EXPECT_FALSE(bitmap.tryAllocPixels(SkImageInfo::MakeN32Premul(1 << 30, 1)));
}

TEST(Bitmap, InstalledPixelsAreReleasedOnceWhenUnused) {
    std::vector<uint32_t> pixels(4, 0xff00ff00u);
    int released = 0;
    auto release = [](void*, void* context) { ++*static_cast<int*>(context); };
    {
        SkBitmap bitmap;
        ASSERT_TRUE(
            bitmap.installPixels(SkImageInfo::MakeN32Premul(2, 2), pixels.data(), 8, release, &released));
        SkBitmap copy = bitmap;
        bitmap.reset();
        EXPECT_EQ(released, 0);
        EXPECT_EQ(copy.getColor(1, 1), SK_ColorGREEN);
    }
    EXPECT_EQ(released, 1);

    // A refused install releases at once.
    SkBitmap bitmap;
    EXPECT_FALSE(
        bitmap.installPixels(SkImageInfo::MakeN32Premul(2, 2), pixels.data(), 3, release, &released));
    EXPECT_EQ(released, 2);
}

TEST(Bitmap, SubsetsShareAndReadWriteConvert) {
    SkBitmap bitmap;
    ASSERT_TRUE(bitmap.tryAllocPixels(SkImageInfo::Make(4, 4, kRGBA_8888_SkColorType, kPremul_SkAlphaType)));
    bitmap.eraseColor(SK_ColorBLACK);
    SkBitmap subset;
    ASSERT_TRUE(bitmap.extractSubset(&subset, SkIRect::MakeLTRB(2, 1, 9, 3)));
    EXPECT_EQ(subset.dimensions(), SkISize::Make(2, 2));
    EXPECT_EQ(subset.pixelRefOrigin(), SkIPoint::Make(2, 1));
    subset.eraseColor(SK_ColorRED);
    EXPECT_EQ(bitmap.getColor(2, 1), SK_ColorRED);
    EXPECT_EQ(bitmap.getColor(1, 1), SK_ColorBLACK);

    // Reading into BGRA reorders the bytes.
    std::vector<uint32_t> out(4, 0x12345678u);
    EXPECT_TRUE(bitmap.readPixels(SkImageInfo::MakeN32Premul(2, 2), out.data(), 8, 1, 0));
    EXPECT_EQ(out, (std::vector<uint32_t>{0xff000000u, 0xff000000u, 0xff000000u, 0xffff0000u}));
    // Above the top edge the destination is left as it was.
    out.assign(4, 0x12345678u);
    EXPECT_TRUE(bitmap.readPixels(SkImageInfo::MakeN32Premul(2, 2), out.data(), 8, 1, -1));
    EXPECT_EQ(out, (std::vector<uint32_t>{0x12345678u, 0x12345678u, 0xff000000u, 0xff000000u}));
    EXPECT_FALSE(bitmap.readPixels(SkImageInfo::MakeN32Premul(2, 2), out.data(), 8, 10, 10));

    std::vector<uint8_t> blue = {0, 0, 255, 255};
    SkPixmap src(SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kPremul_SkAlphaType), blue.data(), 4);
    EXPECT_TRUE(bitmap.writePixels(src, 3, 3));
    EXPECT_EQ(bitmap.getColor(3, 3), SK_ColorBLUE);
}

TEST(Image, RasterFactoriesCopyOrShare) {
    SkBitmap bitmap;
    ASSERT_TRUE(bitmap.tryAllocN32Pixels(2, 2));
    bitmap.eraseColor(SK_ColorRED);

    // A mutable bitmap is copied; later changes do not reach the image.
    sk_sp<SkImage> copied = bitmap.asImage();
    ASSERT_TRUE(copied);
    bitmap.eraseColor(SK_ColorBLUE);
    SkPixmap pixmap;
    ASSERT_TRUE(copied->peekPixels(&pixmap));
    EXPECT_EQ(pixmap.getColor(0, 0), SK_ColorRED);

    // An immutable bitmap's pixels are shared.
    bitmap.setImmutable();
    sk_sp<SkImage> shared = SkImage::MakeFromBitmap(bitmap);
    ASSERT_TRUE(shared->peekPixels(&pixmap));
    EXPECT_EQ(pixmap.addr(), bitmap.getPixels());

    SkImageInfo info = SkImageInfo::MakeN32Premul(2, 2);
    EXPECT_FALSE(SkImage::MakeRasterData(info, SkData::MakeUninitialized(15), 8));
    EXPECT_FALSE(SkImage::MakeRasterData(info, SkData::MakeUninitialized(16), 7));
    sk_sp<SkImage> fromData = SkImage::MakeRasterData(info, SkData::MakeZeroInitialized(16), 8);
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->imageInfo(), info);
    EXPECT_FALSE(SkImage::MakeRasterCopy(SkPixmap()));
    EXPECT_NE(fromData->uniqueID(), shared->uniqueID());
}

TEST(Image, SubsetsAndReads) {
    SkBitmap bitmap;
    ASSERT_TRUE(bitmap.tryAllocN32Pixels(4, 4));
    bitmap.eraseColor(SK_ColorWHITE);
    bitmap.erase(SK_ColorGREEN, SkIRect::MakeXYWH(2, 2, 2, 2));
    sk_sp<SkImage> image = bitmap.asImage();
    sk_sp<SkImage> corner = image->makeSubset(SkIRect::MakeXYWH(2, 2, 2, 2));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->dimensions(), SkISize::Make(2, 2));
    EXPECT_FALSE(image->makeSubset(SkIRect::MakeXYWH(3, 3, 2, 2)));
    EXPECT_FALSE(image->makeSubset(SkIRect::MakeEmpty()));

    uint8_t rgba[4];
    ASSERT_TRUE(corner->readPixels(SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
                                   rgba, 4, 1, 1));
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[3], 255);

    int released = 0;
    std::vector<uint32_t> pixels(4, 0xffffffffu);
    {
        sk_sp<SkImage> wrapped = SkImage::MakeFromRaster(
            SkPixmap(SkImageInfo::MakeN32Premul(2, 2), pixels.data(), 8),
            [](const void*, void* context) { ++*static_cast<int*>(context); }, &released);
        ASSERT_TRUE(wrapped);
        EXPECT_EQ(released, 0);
    }
    EXPECT_EQ(released, 1);
}

} // namespace

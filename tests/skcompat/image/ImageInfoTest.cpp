#include "include/core/SkImageInfo.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ImageInfo, SizesPerColourType) {
    struct Case {
        SkColorType ct;
        int bytesPerPixel;
        int shift;
    } cases[] = {
        {kUnknown_SkColorType, 0, 0},   {kAlpha_8_SkColorType, 1, 0},  {kRGBA_8888_SkColorType, 4, 2},
        {kBGRA_8888_SkColorType, 4, 2}, {kRGBA_F16_SkColorType, 8, 3}, {kRGBA_F32_SkColorType, 16, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ct);
        SkImageInfo info = SkImageInfo::Make(10, 3, c.ct, kPremul_SkAlphaType);
        EXPECT_EQ(SkColorTypeBytesPerPixel(c.ct), c.bytesPerPixel);
        EXPECT_EQ(info.shiftPerPixel(), c.shift);
        EXPECT_EQ(info.minRowBytes(), 10u * c.bytesPerPixel);
        // The last row is only as long as its pixels.
        EXPECT_EQ(info.computeByteSize(1000), c.bytesPerPixel ? 2000u + 10u * c.bytesPerPixel : 2000u);
    }
    EXPECT_EQ(kN32_SkColorType, kBGRA_8888_SkColorType);
}

TEST(ImageInfo, ByteSizesRowBytesAndOverflow) {
    SkImageInfo info = SkImageInfo::MakeN32Premul(100, 50);
    EXPECT_EQ(info.computeMinByteSize(), 100u * 50 * 4);
    EXPECT_EQ(SkImageInfo::MakeN32Premul(100, 0).computeMinByteSize(), 0u);
    EXPECT_TRUE(SkImageInfo::ByteSizeOverflowed(info.computeByteSize(SIZE_MAX / 8)));
    EXPECT_TRUE(SkImageInfo::ByteSizeOverflowed(SkImageInfo::MakeN32Premul(-1, 5).computeByteSize(4)));
    // A row wider than 31 bits has no minimum row bytes.
    EXPECT_EQ(SkImageInfo::Make(1 << 30, 1, kRGBA_F32_SkColorType, kPremul_SkAlphaType).minRowBytes(), 0u);

    EXPECT_TRUE(info.validRowBytes(400));
    EXPECT_TRUE(info.validRowBytes(404));
    EXPECT_FALSE(info.validRowBytes(399));
    EXPECT_FALSE(info.validRowBytes(402)); // not a whole pixel
    EXPECT_EQ(info.computeOffset(3, 2, 404), 2u * 404 + 12);
}

TEST(ImageInfo, DerivedInfosAndEquality) {
    SkImageInfo info =
        SkImageInfo::Make(4, 5, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType, SkColorSpace::MakeSRGB());
    EXPECT_EQ(info.makeWH(7, 8).dimensions(), SkISize::Make(7, 8));
    EXPECT_EQ(info.makeWH(7, 8).colorType(), kRGBA_8888_SkColorType);
    EXPECT_EQ(info.makeColorType(kRGBA_F16_SkColorType).alphaType(), kUnpremul_SkAlphaType);
    EXPECT_TRUE(info.makeAlphaType(kOpaque_SkAlphaType).isOpaque());
    EXPECT_FALSE(info.isOpaque());
    EXPECT_EQ(info.bounds(), SkIRect::MakeWH(4, 5));
    EXPECT_TRUE(info.colorSpace()->isSRGB());
    EXPECT_EQ(info, info.makeColorSpace(SkColorSpace::MakeSRGB()));
    EXPECT_NE(info, info.makeColorSpace(SkColorSpace::MakeSRGBLinear()));
    EXPECT_NE(info, info.makeColorSpace(nullptr));
    EXPECT_EQ(SkImageInfo::MakeA8(2, 2).colorType(), kAlpha_8_SkColorType);
    EXPECT_EQ(SkImageInfo::MakeN32Premul(2, 2).alphaType(), kPremul_SkAlphaType);
}

TEST(ImageInfo, AlphaTypeValidation) {
    SkAlphaType canonical = kUnknown_SkAlphaType;
    EXPECT_TRUE(SkColorTypeValidateAlphaType(kAlpha_8_SkColorType, kUnpremul_SkAlphaType, &canonical));
    EXPECT_EQ(canonical, kPremul_SkAlphaType);
    EXPECT_TRUE(SkColorTypeValidateAlphaType(kUnknown_SkColorType, kPremul_SkAlphaType, &canonical));
    EXPECT_EQ(canonical, kUnknown_SkAlphaType);
    EXPECT_FALSE(SkColorTypeValidateAlphaType(kRGBA_8888_SkColorType, kUnknown_SkAlphaType));
    EXPECT_TRUE(SkColorTypeValidateAlphaType(kRGBA_F32_SkColorType, kUnpremul_SkAlphaType, &canonical));
    EXPECT_EQ(canonical, kUnpremul_SkAlphaType);
}

} // namespace

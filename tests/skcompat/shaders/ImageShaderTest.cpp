#include "tests/skcompat/shaders/ShaderProbe.h"

#include "include/core/SkImage.h"
#include "src/shaders/ImageSampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using orrery::test::shadePixel;

// 2x2 opaque RGBA: top row (200, 0, 0) and (0, 100, 0), bottom row (0, 0, 50) and (40, 40, 40).
sk_sp<SkImage> twoByTwo(SkAlphaType at = kOpaque_SkAlphaType) {
    const uint8_t pixels[] = {200, 0, 0, 255, 0, 100, 0, 255, 0, 0, 50, 255, 40, 40, 40, 255};
    SkPixmap pm(SkImageInfo::Make(2, 2, kRGBA_8888_SkColorType, at), pixels, 8);
    return SkImage::MakeRasterCopy(pm);
}

struct Rgb {
    float r, g, b;
};
constexpr Rgb kP00{200, 0, 0}, kP10{0, 100, 0}, kP01{0, 0, 50}, kP11{40, 40, 40};

void expectColor(const std::optional<SkPMColor4f>& got, Rgb expected, float alpha = 1) {
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->fR * 255, expected.r, 1e-3f);
    EXPECT_NEAR(got->fG * 255, expected.g, 1e-3f);
    EXPECT_NEAR(got->fB * 255, expected.b, 1e-3f);
    EXPECT_NEAR(got->fA, alpha, 1e-6f);
}

TEST(ImageSampler, TileIndexForEveryMode) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        SkTileMode mode;
        float c;
        int index;
    } cases[] = {
        {SkTileMode::kClamp, 0.5f, 0},    {SkTileMode::kClamp, 3.9f, 3},   {SkTileMode::kClamp, 7.5f, 3},
        {SkTileMode::kClamp, -2.5f, 0},   {SkTileMode::kClamp, inf, 3},    {SkTileMode::kClamp, nan, 0},
        {SkTileMode::kRepeat, 4.5f, 0},   {SkTileMode::kRepeat, -0.5f, 3}, {SkTileMode::kRepeat, 9.5f, 1},
        {SkTileMode::kRepeat, 1e30f, 0},  {SkTileMode::kRepeat, -inf, 0},  {SkTileMode::kMirror, 4.5f, 3},
        {SkTileMode::kMirror, -0.5f, 0},  {SkTileMode::kMirror, -1.5f, 1}, {SkTileMode::kMirror, 8.5f, 0},
        {SkTileMode::kMirror, nan, 0},    {SkTileMode::kDecal, 3.5f, 3},   {SkTileMode::kDecal, 4.0f, -1},
        {SkTileMode::kDecal, -0.01f, -1}, {SkTileMode::kDecal, nan, -1},   {SkTileMode::kDecal, -inf, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.c);
        EXPECT_EQ(skc::tileIndex(c.mode, c.c, 4), c.index);
    }
}

TEST(ImageSampler, CubicWeights) {
    for (SkCubicResampler cubic : {SkCubicResampler::Mitchell(), SkCubicResampler::CatmullRom()}) {
        for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << "B " << cubic.B << " t " << t);
            float w[4];
            skc::cubicWeights(cubic, t, w);
            EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-6f);
            // Symmetric: t and 1 - t mirror the weights.
            float m[4];
            skc::cubicWeights(cubic, 1 - t, m);
            EXPECT_NEAR(w[0], m[3], 1e-6f);
            EXPECT_NEAR(w[1], m[2], 1e-6f);
        }
    }
    float w[4];
    skc::cubicWeights(SkCubicResampler::CatmullRom(), 0, w);
    EXPECT_NEAR(w[0], 0, 1e-6f);
    EXPECT_NEAR(w[1], 1, 1e-6f);
    EXPECT_NEAR(w[2], 0, 1e-6f);
    skc::cubicWeights(SkCubicResampler::Mitchell(), 0, w);
    EXPECT_NEAR(w[0], 1 / 18.0f, 1e-6f);
    EXPECT_NEAR(w[1], 16 / 18.0f, 1e-6f);
    EXPECT_NEAR(w[2], 1 / 18.0f, 1e-6f);
    EXPECT_NEAR(w[3], 0, 1e-6f);
}

TEST(ImageShader, NearestReadsPixelsThroughEachTileMode) {
    auto image = twoByTwo();
    const SkSamplingOptions nearest;
    struct Case {
        SkTileMode mode;
        int x, y;
        std::optional<Rgb> expected; // nullopt: transparent
    } cases[] = {
        {SkTileMode::kClamp, 1, 0, kP10},   {SkTileMode::kClamp, 5, -3, kP10},
        {SkTileMode::kRepeat, 2, 0, kP00},  {SkTileMode::kRepeat, 3, 1, kP11},
        {SkTileMode::kRepeat, -1, 0, kP10}, {SkTileMode::kMirror, 2, 0, kP10},
        {SkTileMode::kMirror, -1, 1, kP01}, {SkTileMode::kMirror, 4, 1, kP01},
        {SkTileMode::kDecal, 1, 1, kP11},   {SkTileMode::kDecal, 2, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " at " << c.x << "," << c.y);
        auto color = shadePixel(image->makeShader(c.mode, c.mode, nearest), c.x, c.y);
        if (c.expected) {
            expectColor(color, *c.expected);
        } else {
            expectColor(color, {0, 0, 0}, 0);
        }
    }
}

TEST(ImageShader, BilinearMixesTheFourNearestCentres) {
    auto image = twoByTwo();
    const SkSamplingOptions linear(SkFilterMode::kLinear);
    const SkMatrix twice = SkMatrix::Scale(2, 2);
    // Device (1.5, 1.5) is image (0.75, 0.75): a quarter of the way from the first centres to the second.
    auto shader = image->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, linear);
    expectColor(shadePixel(shader, 1, 1, twice), {115, 21.25f, 11.875f});
    // Anisotropic filtering of an image without mipmaps reads as bilinear.
    auto aniso = image->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, SkSamplingOptions::Aniso(4));
    expectColor(shadePixel(aniso, 1, 1, twice), {115, 21.25f, 11.875f});
    // At the image corner clamped taps repeat the edge pixel.
    expectColor(shadePixel(shader, 0, 0, twice), kP00);
    // Decal taps outside add nothing, so the edge fades.
    auto decal = image->makeShader(SkTileMode::kDecal, SkTileMode::kDecal, linear);
    expectColor(shadePixel(decal, 0, 0, twice), {200 * 0.5625f, 0, 0}, 0.5625f);
    expectColor(shadePixel(decal, -2, 0, twice), {0, 0, 0}, 0);
}

TEST(ImageShader, CubicAndMipmaps) {
    auto image = twoByTwo();
    // Catmull-Rom interpolates: at a pixel centre it gives the pixel.
    auto catmull = image->makeShader(SkTileMode::kClamp, SkTileMode::kClamp,
                                     SkSamplingOptions(SkCubicResampler::CatmullRom()));
    expectColor(shadePixel(catmull, 1, 0), kP10);

    // Black and white checks; at half size the first mip level is their mean, truncated as skia's 8-bit
    // filters do.
    const uint8_t checks[] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
    auto image2 = SkImage::MakeRasterCopy(
        SkPixmap(SkImageInfo::Make(2, 2, kRGBA_8888_SkColorType, kOpaque_SkAlphaType), checks, 8));
    const SkMatrix half = SkMatrix::Scale(0.5f, 0.5f);
    auto mipped = image2->makeShader(SkTileMode::kClamp, SkTileMode::kClamp,
                                     SkSamplingOptions(SkFilterMode::kNearest, SkMipmapMode::kNearest));
    expectColor(shadePixel(mipped, 0, 0, half), {127, 127, 127});
    auto base = image2->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, SkSamplingOptions());
    expectColor(shadePixel(base, 0, 0, half), {0, 0, 0});
    // Magnified, mipmaps are not used.
    expectColor(shadePixel(mipped, 1, 0, SkMatrix::Scale(2, 2)), {0, 0, 0});
}

TEST(ImageShader, AlphaTypesPaintColourAndAlpha) {
    // Alpha-only pixels take their colour from the paint.
    const uint8_t alpha[] = {128};
    auto a8 = SkImage::MakeRasterCopy(SkPixmap(SkImageInfo::MakeA8(1, 1), alpha, 1));
    skc::ShaderContextRec rec;
    rec.paintColor = {1, 0.5f, 0, 1};
    auto context = asShaderBase(a8->makeShader(SkSamplingOptions()).get())->makeContext(rec);
    ASSERT_TRUE(context);
    skc::ColorSpan span;
    context->shadeSpan(0, 0, 1, span);
    EXPECT_NEAR(span.r[0], 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(span.g[0], 64 / 255.0f, 1e-6f);
    EXPECT_NEAR(span.a[0], 128 / 255.0f, 1e-6f);

    // Unpremultiplied pixels come out premultiplied, then scaled by the paint alpha.
    const uint8_t unpremul[] = {255, 0, 0, 128};
    auto image = SkImage::MakeRasterCopy(
        SkPixmap(SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType), unpremul, 4));
    auto color = shadePixel(image->makeShader(SkSamplingOptions()), 0, 0, SkMatrix::I(), 0.5f);
    expectColor(color, {64, 0, 0}, 64 / 255.0f);

    EXPECT_TRUE(asShaderBase(twoByTwo()->makeShader(SkSamplingOptions()).get())->isOpaque());
    EXPECT_FALSE(
        asShaderBase(
            twoByTwo()->makeShader(SkTileMode::kDecal, SkTileMode::kClamp, SkSamplingOptions()).get())
            ->isOpaque());
    EXPECT_FALSE(
        asShaderBase(twoByTwo(kPremul_SkAlphaType)->makeShader(SkSamplingOptions()).get())->isOpaque());
}

TEST(ImageShader, PerspectiveMapsEachCentreThroughTheInverse) {
    // 4x4 image whose red channel numbers the pixels.
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    for (int i = 0; i < 16; ++i) {
        pixels[4 * i] = static_cast<uint8_t>(i * 10);
    }
    auto image = SkImage::MakeRasterCopy(
        SkPixmap(SkImageInfo::Make(4, 4, kRGBA_8888_SkColorType, kOpaque_SkAlphaType), pixels.data(), 16));
    const SkMatrix persp = SkMatrix::MakeAll(3, 0.5f, 1, 0.2f, 2, 0, 0.02f, 0.01f, 1);
    SkMatrix inverse;
    ASSERT_TRUE(persp.invert(&inverse));
    auto shader = image->makeShader(SkTileMode::kRepeat, SkTileMode::kRepeat, SkSamplingOptions());
    for (int y = 0; y < 12; y += 3) {
        for (int x = 0; x < 12; x += 2) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            SkPoint p = inverse.mapXY(x + 0.5f, y + 0.5f);
            int ix = skc::tileIndex(SkTileMode::kRepeat, p.fX, 4);
            int iy = skc::tileIndex(SkTileMode::kRepeat, p.fY, 4);
            EXPECT_NEAR(shadePixel(shader, x, y, persp)->fR * 255, (iy * 4 + ix) * 10, 1e-3f);
        }
    }
}

} // namespace

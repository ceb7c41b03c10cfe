#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkPaint.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkLumaColorFilter.h"
#include "include/effects/SkTableColorFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using Rgba = std::array<int, 4>;

// The colour drawn through filter onto a transparent pixel, read back unpremultiplied.
Rgba filtered(SkColor color, sk_sp<SkColorFilter> filter) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(1, 1);
    SkPaint paint;
    paint.setColor(color);
    paint.setColorFilter(std::move(filter));
    surface->getCanvas()->drawPaint(paint);
    uint8_t px[4];
    EXPECT_TRUE(surface->readPixels(SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType),
                                    px, 4, 0, 0));
    return {px[0], px[1], px[2], px[3]};
}

void expectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
    }
}

// The HSLA matrix of a hue turn h (fraction of a turn), saturation s and lightness l, each -1..1.
sk_sp<SkColorFilter> hsla(float h, float s, float l) {
    const float m[20] = {1,
                         0,
                         0,
                         0,
                         h,
                         0,
                         1 - std::abs(s),
                         0,
                         0,
                         std::max(s, 0.0f),
                         0,
                         0,
                         1 - std::abs(l),
                         0,
                         std::max(l, 0.0f),
                         0,
                         0,
                         0,
                         1,
                         0};
    return SkColorFilters::HSLAMatrix(m);
}

TEST(ColorFilterTest, HslaMatrixTurnsHueAndScalesSaturationAndLightness) {
    struct Case {
        const char* name;
        SkColor color;
        float h, s, l;
        Rgba expected;
    };
    const Case cases[] = {
        {"hue +120 turns red green", SK_ColorRED, 1 / 3.0f, 0, 0, {0, 255, 0, 255}},
        {"hue +120 turns green blue", SK_ColorGREEN, 1 / 3.0f, 0, 0, {0, 0, 255, 255}},
        {"a whole turn changes nothing", SkColorSetARGB(255, 200, 100, 50), 1, 0, 0, {200, 100, 50, 255}},
        {"saturation -100 leaves grey", SkColorSetARGB(255, 200, 100, 50), 0, -1, 0, {125, 125, 125, 255}},
        {"saturation +100 saturates fully", SkColorSetARGB(255, 150, 100, 100), 0, 1, 0, {250, 0, 0, 255}},
        {"lightness +100 gives white", SkColorSetARGB(255, 20, 90, 200), 0, 0, 1, {255, 255, 255, 255}},
        {"lightness -100 gives black", SkColorSetARGB(255, 20, 90, 200), 0, 0, -1, {0, 0, 0, 255}},
        {"alpha is kept", SkColorSetARGB(128, 255, 0, 0), 1 / 3.0f, 0, 0, {0, 255, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(filtered(c.color, hsla(c.h, c.s, c.l)), c.expected, 1);
    }
}

TEST(ColorFilterTest, MatrixWorksOnUnpremultipliedColourWithTranslateInUnits) {
    // Red from green, a quarter added to blue, alpha halved.
    const float m[20] = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 0, 0.5f, 0};
    expectNear(filtered(SkColorSetARGB(200, 10, 120, 40), SkColorFilters::Matrix(m)), {120, 120, 104, 100},
               1);
    // Results are clamped.
    const float boost[20] = {4, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    expectNear(filtered(SkColorSetARGB(255, 100, 100, 100), SkColorFilters::Matrix(boost)),
               {255, 0, 100, 255}, 1);

    float broken[20] = {};
    broken[7] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SkColorFilters::Matrix(broken), nullptr);
    broken[7] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SkColorFilters::HSLAMatrix(broken), nullptr);
    EXPECT_EQ(SkColorFilters::Matrix(nullptr), nullptr);
}

TEST(ColorFilterTest, TablesMapEachUnpremultipliedChannel) {
    uint8_t identity[256];
    uint8_t threshold[256];
    uint8_t inverted[256];
    for (int i = 0; i < 256; ++i) {
        identity[i] = static_cast<uint8_t>(i);
        threshold[i] = i < 128 ? 0 : 255;
        inverted[i] = static_cast<uint8_t>(255 - i);
    }
    const SkColor color = SkColorSetARGB(200, 100, 150, 200);
    expectNear(filtered(color, SkTableColorFilter::MakeARGB(identity, identity, identity, identity)),
               {100, 150, 200, 200}, 1);
    expectNear(filtered(color, SkTableColorFilter::MakeARGB(nullptr, threshold, threshold, threshold)),
               {0, 255, 255, 200}, 0);
    expectNear(filtered(color, SkTableColorFilter::MakeARGB(inverted, nullptr, nullptr, nullptr)),
               {100, 150, 200, 55}, 2);
}

TEST(ColorFilterTest, GammaLumaAndComposition) {
    // Linear 0.5 is sRGB 188, and back.
    expectNear(filtered(SkColorSetARGB(255, 128, 0, 255), SkColorFilters::LinearToSRGBGamma()),
               {188, 0, 255, 255}, 0);
    expectNear(filtered(SkColorSetARGB(255, 188, 0, 255), SkColorFilters::SRGBToLinearGamma()),
               {128, 0, 255, 255}, 1);
    // Luma reads the premultiplied colour and leaves black with that alpha.
    expectNear(filtered(SkColorSetARGB(128, 255, 255, 255), SkLumaColorFilter::Make()), {0, 0, 0, 128}, 1);
    expectNear(filtered(SK_ColorGREEN, SkLumaColorFilter::Make()), {0, 0, 0, 182}, 1);

    // makeComposed applies its argument first: luma of the inverted colour, not the other way.
    const float invert[20] = {-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0};
    sk_sp<SkColorFilter> composed = SkLumaColorFilter::Make()->makeComposed(SkColorFilters::Matrix(invert));
    expectNear(filtered(SK_ColorBLACK, composed), {0, 0, 0, 255}, 0);
    EXPECT_EQ(SkColorFilters::Compose(nullptr, SkLumaColorFilter::Make()), SkLumaColorFilter::Make());
}

TEST(ColorFilterTest, ShaderWithColorFilterFiltersBeforeThePaintAlpha) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(1, 1);
    const float opaque[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    SkPaint paint;
    paint.setShader(
        SkShaders::Color(SkColorSetARGB(0, 255, 0, 0))->makeWithColorFilter(SkColorFilters::Matrix(opaque)));
    paint.setAlphaf(0.5f);
    surface->getCanvas()->drawPaint(paint);
    uint8_t px[4];
    ASSERT_TRUE(surface->readPixels(SkImageInfo::Make(1, 1, kRGBA_8888_SkColorType, kPremul_SkAlphaType), px,
                                    4, 0, 0));
    // The transparent colour unpremultiplies to black, made opaque, then halved by the paint.
    EXPECT_EQ((Rgba{px[0], px[1], px[2], px[3]}), (Rgba{0, 0, 0, 128}));
    sk_sp<SkShader> shader = SkShaders::Color(SK_ColorRED);
    EXPECT_EQ(shader->makeWithColorFilter(nullptr), shader);
}

} // namespace

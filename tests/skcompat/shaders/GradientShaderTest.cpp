#include "tests/skcompat/shaders/ShaderProbe.h"

#include "include/effects/SkGradientShader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orrery::test::shadePixel;

// Black to white: red reads back t directly.
constexpr SkColor4f kRamp[] = {{0, 0, 0, 1}, {1, 1, 1, 1}};
constexpr float kTransparent = -1; // expected "t" for pixels the gradient leaves transparent

struct TCase {
    const char* name;
    sk_sp<SkShader> shader;
    int x;
    int y;
    float t;
};

void expectT(const TCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.shader);
    auto color = shadePixel(c.shader, c.x, c.y);
    ASSERT_TRUE(color);
    if (c.t == kTransparent) {
        EXPECT_EQ(color->fA, 0.0f);
        return;
    }
    EXPECT_NEAR(color->fA, 1.0f, 1e-6f);
    EXPECT_NEAR(color->fR, c.t, 2e-4f);
}

sk_sp<SkShader> linear(SkTileMode mode) {
    const SkPoint pts[2] = {{0, 0}, {10, 0}};
    return SkGradientShader::MakeLinear(pts, kRamp, nullptr, nullptr, 2, mode);
}

// Pixel (x, y) has its centre at distance (x, y) from these centres.
constexpr SkPoint kCentre = {0.5f, 0.5f};

TEST(GradientShader, LinearAndRadialTAndTileModes) {
    sk_sp<SkShader> radial =
        SkGradientShader::MakeRadial(kCentre, 10, kRamp, nullptr, nullptr, 2, SkTileMode::kMirror);
    const TCase cases[] = {
        {"linear inside", linear(SkTileMode::kClamp), 2, 7, 0.25f},
        {"linear clamp after", linear(SkTileMode::kClamp), 12, 0, 1.0f},
        {"linear clamp before", linear(SkTileMode::kClamp), -5, 0, 0.0f},
        {"linear repeat", linear(SkTileMode::kRepeat), 12, 0, 0.25f},
        {"linear repeat before", linear(SkTileMode::kRepeat), -3, 0, 0.75f},
        {"linear mirror", linear(SkTileMode::kMirror), 12, 0, 0.75f},
        {"linear mirror before", linear(SkTileMode::kMirror), -3, 0, 0.25f},
        {"linear decal inside", linear(SkTileMode::kDecal), 9, 0, 0.95f},
        {"linear decal after", linear(SkTileMode::kDecal), 10, 0, kTransparent},
        {"linear decal before", linear(SkTileMode::kDecal), -1, 0, kTransparent},
        {"radial 3-4-5", radial, 3, 4, 0.5f},
        {"radial mirrored", radial, 12, 16, 0.0f},
        {"radial diagonal", radial, -6, 8, 1.0f},
    };
    for (const TCase& c : cases) {
        expectT(c);
    }
}

TEST(GradientShader, SweepTurnsClockwiseFromPositiveX) {
    sk_sp<SkShader> full = SkGradientShader::MakeSweep(kCentre.fX, kCentre.fY, kRamp, nullptr, nullptr, 2);
    sk_sp<SkShader> quarter = SkGradientShader::MakeSweep(kCentre.fX, kCentre.fY, kRamp, nullptr, nullptr, 2,
                                                          SkTileMode::kDecal, 90, 180, 0, nullptr);
    const TCase cases[] = {
        {"east", full, 5, 0, 0.0f},
        {"south", full, 0, 5, 0.25f},
        {"west", full, -5, 0, 0.5f},
        {"north", full, 0, -5, 0.75f},
        {"south-east", full, 5, 5, 0.125f},
        {"quarter start", quarter, 0, 5, 0.0f},
        {"quarter middle", quarter, -5, 5, 0.5f},
        {"quarter outside", quarter, 5, 0, kTransparent},
    };
    for (const TCase& c : cases) {
        expectT(c);
    }
}

TEST(GradientShader, TwoPointConicalCases) {
    auto conical = [](SkPoint c0, float r0, SkPoint c1, float r1, SkTileMode mode) {
        return SkGradientShader::MakeTwoPointConical(c0, r0, c1, r1, kRamp, nullptr, nullptr, 2, mode);
    };
    // Expected t: the largest with |p - c(t)| = r(t) and r(t) >= 0, where c and r interpolate linearly.
    const TCase cases[] = {
        {"concentric", conical(kCentre, 2, kCentre, 10, SkTileMode::kClamp), 6, 0, 0.5f},
        {"concentric shrinking", conical(kCentre, 10, kCentre, 2, SkTileMode::kClamp), 0, 6, 0.5f},
        {"focal at start, well behaved", conical(kCentre, 0, {2.5f, 0.5f}, 10, SkTileMode::kClamp), 7, 0,
         7.0f / 12},
        {"focal behind", conical(kCentre, 0, {2.5f, 0.5f}, 10, SkTileMode::kClamp), -3, 0, 0.375f},
        {"two circles, well behaved", conical(kCentre, 2, {4.5f, 0.5f}, 10, SkTileMode::kClamp), 8, 0, 0.5f},
        {"focal beyond end", conical(kCentre, 6, {10.5f, 0.5f}, 1, SkTileMode::kClamp), 5, 0, 11.0f / 15},
        {"strip", conical(kCentre, 3, {10.5f, 0.5f}, 3, SkTileMode::kClamp), 5, 0, 0.8f},
        {"strip outside", conical(kCentre, 3, {10.5f, 0.5f}, 3, SkTileMode::kClamp), 5, 4, kTransparent},
        {"cone larger root", conical(kCentre, 0, {10.5f, 0.5f}, 5, SkTileMode::kMirror), 12, 0, 0.4f},
        {"cone behind focal", conical(kCentre, 0, {10.5f, 0.5f}, 5, SkTileMode::kClamp), -5, 0, kTransparent},
        {"cone outside", conical(kCentre, 0, {10.5f, 0.5f}, 5, SkTileMode::kClamp), 5, 5, kTransparent},
        {"focal on end circle", conical(kCentre, 0, {5.5f, 0.5f}, 5, SkTileMode::kClamp), 5, 0, 0.5f},
        {"end focal (swapped)", conical({10.5f, 0.5f}, 5, kCentre, 0, SkTileMode::kClamp), 12, 0, 0.2f},
    };
    for (const TCase& c : cases) {
        expectT(c);
    }
}

TEST(GradientShader, DegenerateGeometry) {
    const SkColor4f colors[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    const SkPoint same[2] = {{3, 3}, {3, 3}};
    struct Case {
        const char* name;
        sk_sp<SkShader> shader;
        std::optional<SkPMColor4f> expected; // nullopt: draws nothing
    } cases[] = {
        {"clamp takes the last colour",
         SkGradientShader::MakeLinear(same, colors, nullptr, nullptr, 2, SkTileMode::kClamp),
         SkPMColor4f{0, 0, 1, 1}},
        {"repeat takes the mean",
         SkGradientShader::MakeLinear(same, colors, nullptr, nullptr, 2, SkTileMode::kRepeat),
         SkPMColor4f{0.5f, 0, 0.5f, 1}},
        {"decal draws nothing",
         SkGradientShader::MakeLinear(same, colors, nullptr, nullptr, 2, SkTileMode::kDecal), std::nullopt},
        {"zero radius, mirror",
         SkGradientShader::MakeRadial({0, 0}, 0, colors, nullptr, nullptr, 2, SkTileMode::kMirror),
         SkPMColor4f{0.5f, 0, 0.5f, 1}},
        {"one colour",
         SkGradientShader::MakeRadial({0, 0}, 5, colors, nullptr, nullptr, 1, SkTileMode::kDecal),
         SkPMColor4f{1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.shader);
        auto color = shadePixel(c.shader, 20, 20);
        ASSERT_EQ(color.has_value(), c.expected.has_value());
        if (color) {
            EXPECT_NEAR(color->fR, c.expected->fR, 1e-6f);
            EXPECT_NEAR(color->fG, c.expected->fG, 1e-6f);
            EXPECT_NEAR(color->fB, c.expected->fB, 1e-6f);
            EXPECT_NEAR(color->fA, c.expected->fA, 1e-6f);
        }
    }

    // A mean weighs the implicit end intervals too: red up to 0.5, then red to blue.
    const SkScalar pos[] = {0.5f, 1};
    auto weighted = SkGradientShader::MakeLinear(same, colors, nullptr, pos, 2, SkTileMode::kRepeat);
    EXPECT_NEAR(shadePixel(weighted, 0, 0)->fR, 0.75f, 1e-6f);

    // Thin ring: inside the radius the first colour, outside the last.
    auto ring = SkGradientShader::MakeTwoPointConical(kCentre, 5, kCentre, 5, colors, nullptr, nullptr, 2,
                                                      SkTileMode::kClamp);
    EXPECT_NEAR(shadePixel(ring, 3, 0)->fR, 1.0f, 1e-6f);
    EXPECT_NEAR(shadePixel(ring, 6, 0)->fB, 1.0f, 1e-6f);
}

TEST(GradientShader, InvalidArgumentsGiveNull) {
    const SkColor4f colors[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    const SkPoint pts[2] = {{0, 0}, {10, 0}};
    const SkPoint nanPts[2] = {{0, 0}, {NAN, 0}};
    const SkMatrix singular = SkMatrix::Scale(0, 1);
    EXPECT_FALSE(SkGradientShader::MakeLinear(pts, static_cast<const SkColor4f*>(nullptr), nullptr, nullptr,
                                              2, SkTileMode::kClamp));
    EXPECT_FALSE(SkGradientShader::MakeLinear(pts, colors, nullptr, nullptr, 0, SkTileMode::kClamp));
    EXPECT_FALSE(SkGradientShader::MakeLinear(nanPts, colors, nullptr, nullptr, 2, SkTileMode::kClamp));
    EXPECT_FALSE(
        SkGradientShader::MakeLinear(pts, colors, nullptr, nullptr, 2, SkTileMode::kClamp, 0, &singular));
    EXPECT_FALSE(SkGradientShader::MakeRadial({0, 0}, -1, colors, nullptr, nullptr, 2, SkTileMode::kClamp));
    EXPECT_FALSE(SkGradientShader::MakeTwoPointConical({0, 0}, -1, {1, 0}, 2, colors, nullptr, nullptr, 2,
                                                       SkTileMode::kClamp));
    EXPECT_FALSE(SkGradientShader::MakeSweep(0, 0, colors, nullptr, nullptr, 2, SkTileMode::kClamp, 90, 10, 0,
                                             nullptr));
}

TEST(GradientShader, StopsAndInterpolation) {
    const SkPoint pts[2] = {{0, 0}, {100, 0}};
    const SkColor red = SK_ColorRED, blue = SK_ColorBLUE;

    // A hard stop at 0.5: red before, blue from it on.
    const SkColor hard[] = {red, red, blue, blue};
    const SkScalar hardPos[] = {0, 0.5f, 0.5f, 1};
    auto hardStop = SkGradientShader::MakeLinear(pts, hard, hardPos, 4, SkTileMode::kClamp);
    EXPECT_EQ(shadePixel(hardStop, 49, 0)->fR, 1.0f);
    EXPECT_EQ(shadePixel(hardStop, 50, 0)->fB, 1.0f);

    // Positions short of the ends hold the end colours; out-of-order positions are pinned.
    const SkColor three[] = {red, SK_ColorGREEN, blue};
    const SkScalar inner[] = {0.25f, 0.2f, 0.75f};
    auto pinned = SkGradientShader::MakeLinear(pts, three, inner, 3, SkTileMode::kClamp);
    EXPECT_EQ(shadePixel(pinned, 10, 0)->fR, 1.0f);
    EXPECT_NEAR(shadePixel(pinned, 49, 0)->fG, 0.51f, 1e-5f); // green at 0.25, blue at 0.75
    EXPECT_EQ(shadePixel(pinned, 90, 0)->fB, 1.0f);

    // Opaque red to transparent blue, half way: unpremultiplied mixing keeps the blue in the colour.
    const SkColor4f fade[] = {{1, 0, 0, 1}, {0, 0, 1, 0}};
    auto unpremul = SkGradientShader::MakeLinear(pts, fade, nullptr, nullptr, 2, SkTileMode::kClamp);
    auto premul = SkGradientShader::MakeLinear(pts, fade, nullptr, nullptr, 2, SkTileMode::kClamp,
                                               SkGradientShader::kInterpolateColorsInPremul_Flag);
    auto mid = [](const sk_sp<SkShader>& s) { return *shadePixel(s, 49, 0, SkMatrix::Translate(-0.5f, 0)); };
    EXPECT_NEAR(mid(unpremul).fR, 0.25f, 1e-5f);
    EXPECT_NEAR(mid(unpremul).fB, 0.25f, 1e-5f);
    EXPECT_NEAR(mid(unpremul).fA, 0.5f, 1e-5f);
    EXPECT_NEAR(mid(premul).fR, 0.5f, 1e-5f);
    EXPECT_NEAR(mid(premul).fB, 0.0f, 1e-5f);
    EXPECT_NEAR(mid(premul).fA, 0.5f, 1e-5f);

    // The paint alpha scales the whole premultiplied colour.
    auto faded = shadePixel(premul, 49, 0, SkMatrix::Translate(-0.5f, 0), 0.5f);
    EXPECT_NEAR(faded->fR, 0.25f, 1e-5f);
    EXPECT_NEAR(faded->fA, 0.25f, 1e-5f);
}

TEST(GradientShader, MatricesAndPerspective) {
    auto ramp = linear(SkTileMode::kClamp);
    // Local matrix scales the gradient up; the canvas matrix scales it again.
    auto scaled = ramp->makeWithLocalMatrix(SkMatrix::Scale(2, 2));
    EXPECT_NEAR(shadePixel(scaled, 4, 0)->fR, 0.225f, 1e-5f);
    EXPECT_NEAR(shadePixel(scaled, 4, 0, SkMatrix::Scale(0.5f, 1))->fR, 0.45f, 1e-5f);
    const SkMatrix lm = SkMatrix::Translate(5, 0);
    const SkPoint pts[2] = {{0, 0}, {10, 0}};
    auto ownLocal = SkGradientShader::MakeLinear(pts, kRamp, nullptr, nullptr, 2, SkTileMode::kClamp, 0, &lm);
    EXPECT_NEAR(shadePixel(ownLocal, 7, 0)->fR, 0.25f, 1e-5f);

    // Under perspective each pixel centre is mapped back through the inverse with a divide by w.
    SkMatrix persp = SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.01f, 0, 1);
    SkMatrix inverse;
    ASSERT_TRUE(persp.invert(&inverse));
    for (int x : {0, 3, 7, 30}) {
        SCOPED_TRACE(x);
        SkPoint local = inverse.mapXY(x + 0.5f, 2.5f);
        EXPECT_NEAR(shadePixel(ramp, x, 2, persp)->fR, std::clamp(local.fX / 10, 0.0f, 1.0f), 1e-5f);
    }

    // A singular canvas matrix draws nothing.
    EXPECT_FALSE(shadePixel(ramp, 0, 0, SkMatrix::Scale(0, 0)));
}

} // namespace

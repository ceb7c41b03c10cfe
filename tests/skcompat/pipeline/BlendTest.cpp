#include "src/pipeline/Blend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Rgba = std::array<float, 4>;

// Two premultiplied (src, dst) pairs; expected results come from the unpremultiplied definitions
// (src * (1 - da) + dst * (1 - sa) + sa * da * B(Cs, Cd), with the usual B for each mode), worked out
// independently of the premultiplied forms the pipeline uses.
constexpr Rgba kSrc[2] = {{0.6f, 0.3f, 0.1f, 0.8f}, {0.1f, 0.4f, 0.2f, 0.5f}};
constexpr Rgba kDst[2] = {{0.2f, 0.5f, 0.7f, 0.9f}, {0.3f, 0.05f, 0.6f, 0.75f}};

struct ModeCase {
    SkBlendMode mode;
    Rgba expected[2];
};

// clang-format off
constexpr ModeCase kCases[] = {
    {SkBlendMode::kClear, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    {SkBlendMode::kSrc, {{0.6f, 0.3f, 0.1f, 0.8f}, {0.1f, 0.4f, 0.2f, 0.5f}}},
    {SkBlendMode::kDst, {{0.2f, 0.5f, 0.7f, 0.9f}, {0.3f, 0.05f, 0.6f, 0.75f}}},
    {SkBlendMode::kSrcOver, {{0.64f, 0.4f, 0.24f, 0.98f}, {0.25f, 0.425f, 0.5f, 0.875f}}},
    {SkBlendMode::kDstOver, {{0.26f, 0.53f, 0.71f, 0.98f}, {0.325f, 0.15f, 0.65f, 0.875f}}},
    {SkBlendMode::kSrcIn, {{0.54f, 0.27f, 0.09f, 0.72f}, {0.075f, 0.3f, 0.15f, 0.375f}}},
    {SkBlendMode::kDstIn, {{0.16f, 0.4f, 0.56f, 0.72f}, {0.15f, 0.025f, 0.3f, 0.375f}}},
    {SkBlendMode::kSrcOut, {{0.06f, 0.03f, 0.01f, 0.08f}, {0.025f, 0.1f, 0.05f, 0.125f}}},
    {SkBlendMode::kDstOut, {{0.04f, 0.1f, 0.14f, 0.18f}, {0.15f, 0.025f, 0.3f, 0.375f}}},
    {SkBlendMode::kSrcATop, {{0.58f, 0.37f, 0.23f, 0.9f}, {0.225f, 0.325f, 0.45f, 0.75f}}},
    {SkBlendMode::kDstATop, {{0.22f, 0.43f, 0.57f, 0.8f}, {0.175f, 0.125f, 0.35f, 0.5f}}},
    {SkBlendMode::kXor, {{0.1f, 0.13f, 0.15f, 0.26f}, {0.175f, 0.125f, 0.35f, 0.5f}}},
    {SkBlendMode::kPlus, {{0.8f, 0.8f, 0.8f, 1.0f}, {0.4f, 0.45f, 0.8f, 1.0f}}},
    {SkBlendMode::kModulate, {{0.12f, 0.15f, 0.07f, 0.72f}, {0.03f, 0.02f, 0.12f, 0.375f}}},
    {SkBlendMode::kScreen, {{0.68f, 0.65f, 0.73f, 0.98f}, {0.37f, 0.43f, 0.68f, 0.875f}}},
    {SkBlendMode::kOverlay, {{0.34f, 0.45f, 0.59f, 0.98f}, {0.235f, 0.165f, 0.635f, 0.875f}}},
    {SkBlendMode::kDarken, {{0.26f, 0.4f, 0.24f, 0.98f}, {0.25f, 0.15f, 0.5f, 0.875f}}},
    {SkBlendMode::kLighten, {{0.64f, 0.53f, 0.71f, 0.98f}, {0.325f, 0.425f, 0.65f, 0.875f}}},
    {SkBlendMode::kColorDodge, {{0.74f, 0.77f, 0.79f, 0.98f}, {0.3625f, 0.25f, 0.725f, 0.875f}}},
    {SkBlendMode::kColorBurn, {{0.1f, 0.13f, 0.15f, 0.98f}, {0.175f, 0.125f, 0.5375f, 0.875f}}},
    {SkBlendMode::kHardLight, {{0.54f, 0.43f, 0.29f, 0.98f}, {0.235f, 0.36f, 0.59f, 0.875f}}},
    {SkBlendMode::kSoftLight, {{0.349877f, 0.485556f, 0.616667f, 0.98f}, {0.271f, 0.184067f, 0.638f, 0.875f}}},
    {SkBlendMode::kDifference, {{0.48f, 0.26f, 0.62f, 0.98f}, {0.25f, 0.4f, 0.5f, 0.875f}}},
    {SkBlendMode::kExclusion, {{0.56f, 0.5f, 0.66f, 0.98f}, {0.34f, 0.41f, 0.56f, 0.875f}}},
    {SkBlendMode::kMultiply, {{0.22f, 0.28f, 0.22f, 0.98f}, {0.205f, 0.145f, 0.47f, 0.875f}}},
    {SkBlendMode::kHue, {{0.6312f, 0.4212f, 0.2812f, 0.98f}, {0.175f, 0.273005f, 0.399335f, 0.875f}}},
    {SkBlendMode::kSaturation, {{0.2368f, 0.5368f, 0.7368f, 0.98f}, {0.314591f, 0.162318f, 0.612318f, 0.875f}}},
    {SkBlendMode::kColor, {{0.6544f, 0.4144f, 0.2544f, 0.98f}, {0.175f, 0.273005f, 0.399335f, 0.875f}}},
    {SkBlendMode::kLuminosity, {{0.2456f, 0.5156f, 0.6956f, 0.98f}, {0.434922f, 0.289023f, 0.725f, 0.875f}}},
};
// clang-format on

void setPixel(skc::ColorSpan& span, int i, const Rgba& c) {
    span.r[i] = c[0];
    span.g[i] = c[1];
    span.b[i] = c[2];
    span.a[i] = c[3];
}

Rgba pixel(const skc::ColorSpan& span, int i) {
    return {span.r[i], span.g[i], span.b[i], span.a[i]};
}

TEST(Blend, EveryModeMatchesItsDefinition) {
    for (const ModeCase& c : kCases) {
        SCOPED_TRACE(SkBlendMode_Name(c.mode));
        skc::ColorSpan src, dst;
        for (int i = 0; i < 2; ++i) {
            setPixel(src, i, kSrc[i]);
            setPixel(dst, i, kDst[i]);
        }
        skc::blendSpan(c.mode, src, dst, 2);
        for (int i = 0; i < 2; ++i) {
            Rgba got = pixel(dst, i);
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(got[k], c.expected[i][k], 2e-5f) << "pixel " << i << " channel " << k;
            }
        }
    }
}

TEST(Blend, EdgeColoursGiveFiniteResultsInEveryMode) {
    // Transparent, opaque, black and white on either side hit each mode's special cases (division by
    // alpha, by the source, by 1 - source).
    const Rgba edges[] = {
        {0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0.2f, 0.4f, 0.4f}};
    constexpr int n = static_cast<int>(std::size(edges));
    for (int m = 0; m < kSkBlendModeCount; ++m) {
        SkBlendMode mode = static_cast<SkBlendMode>(m);
        SCOPED_TRACE(SkBlendMode_Name(mode));
        skc::ColorSpan src, dst;
        for (int i = 0; i < n * n; ++i) {
            setPixel(src, i, edges[i / n]);
            setPixel(dst, i, edges[i % n]);
        }
        skc::blendSpan(mode, src, dst, n * n);
        for (int i = 0; i < n * n; ++i) {
            for (float v : pixel(dst, i)) {
                EXPECT_TRUE(std::isfinite(v)) << "pair " << i;
                EXPECT_GE(v, -1e-6f) << "pair " << i;
                EXPECT_LE(v, 1 + 1e-6f) << "pair " << i;
            }
        }
    }
}

TEST(Blend, OnlyTheGivenCountChanges) {
    skc::ColorSpan src, dst;
    setPixel(src, 0, {1, 0, 0, 1});
    setPixel(src, 1, {1, 0, 0, 1});
    setPixel(dst, 0, {0, 0, 1, 1});
    setPixel(dst, 1, {0, 0, 1, 1});
    skc::blendSpan(SkBlendMode::kSrcOver, src, dst, 1);
    EXPECT_EQ(pixel(dst, 0), (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(pixel(dst, 1), (Rgba{0, 0, 1, 1}));
}

} // namespace

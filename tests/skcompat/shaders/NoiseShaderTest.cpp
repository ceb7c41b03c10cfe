#include "tests/skcompat/support/DrawScript.h"

#include "include/core/SkSamplingOptions.h"
#include "include/effects/SkPerlinNoiseShader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

json noise(const char* kind, float fx, float fy, int octaves, float seed, const json& tile = nullptr) {
    json s = {{"kind", kind}, {"baseFrequency", {fx, fy}}, {"octaves", octaves}, {"seed", seed}};
    if (!tile.is_null())
        s["tileSize"] = tile;
    return s;
}

json filled(const json& shader, const json& transform = json::array()) {
    json calls = transform;
    calls.push_back({{"call", "drawPaint"}, {"paint", {{"shader", shader}}}});
    return {{"width", 48}, {"height", 40}, {"calls", calls}};
}

TEST(NoiseShaderTest, NoiseMatchesTheReference) {
    std::vector<DrawCase> cases = {
        {"fractal", filled(noise("fractalNoise", 0.1f, 0.05f, 1, 0))},
        {"fractal-octaves", filled(noise("fractalNoise", 0.07f, 0.09f, 4, 3))},
        {"turbulence", filled(noise("turbulence", 0.05f, 0.12f, 3, 17))},
        {"stitched", filled(noise("turbulence", 0.11f, 0.07f, 2, 5, {24, 20}))},
        {"negative-seed", filled(noise("fractalNoise", 0.2f, 0.2f, 2, -41.7f))},
        {"scaled",
         filled(noise("fractalNoise", 0.1f, 0.1f, 2, 9), {{{"call", "scale"}, {"x", 2}, {"y", 1.5}}})},
    };
    DrawScript::expectMatchReference(cases);
}

TEST(NoiseShaderTest, BadParametersGiveNoShader) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SkISize negative = {-1, 4};
    EXPECT_EQ(SkPerlinNoiseShader::MakeFractalNoise(-0.1f, 0.1f, 1, 0), nullptr);
    EXPECT_EQ(SkPerlinNoiseShader::MakeFractalNoise(0.1f, nan, 1, 0), nullptr);
    EXPECT_EQ(SkPerlinNoiseShader::MakeTurbulence(0.1f, 0.1f, -1, 0), nullptr);
    EXPECT_EQ(SkPerlinNoiseShader::MakeTurbulence(0.1f, 0.1f, 1, nan), nullptr);
    EXPECT_EQ(SkPerlinNoiseShader::MakeTurbulence(0.1f, 0.1f, 1, 0, &negative), nullptr);
}

TEST(NoiseShaderTest, FilterQualitiesMapToSampling) {
    struct Case {
        SkFilterQuality quality;
        SkSamplingOptions::MediumBehavior behavior;
        SkSamplingOptions expected;
    };
    const Case cases[] = {
        {kNone_SkFilterQuality, SkSamplingOptions::kMedium_asMipmapLinear, SkSamplingOptions()},
        {kLow_SkFilterQuality, SkSamplingOptions::kMedium_asMipmapNearest,
         SkSamplingOptions(SkFilterMode::kLinear)},
        {kMedium_SkFilterQuality, SkSamplingOptions::kMedium_asMipmapNearest,
         SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kNearest)},
        {kMedium_SkFilterQuality, SkSamplingOptions::kMedium_asMipmapLinear,
         SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kLinear)},
        {kHigh_SkFilterQuality, SkSamplingOptions::kMedium_asMipmapLinear,
         SkSamplingOptions(SkCubicResampler::Mitchell())},
        {static_cast<SkFilterQuality>(7), SkSamplingOptions::kMedium_asMipmapLinear, SkSamplingOptions()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        EXPECT_EQ(SkSamplingOptions(c.quality, c.behavior), c.expected);
    }
}

} // namespace
} // namespace orrery::test

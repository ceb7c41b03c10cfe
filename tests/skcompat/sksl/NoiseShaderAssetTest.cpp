#include "tests/skcompat/support/DrawScript.h"
#include "tests/support/SkRef.h"

#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The noise programs that ship in assets/Shaders, which the noise shader node feeds by matching
// its values to the programs' uniform names.
namespace orrery::test {
namespace {

using nlohmann::json;

const char* const kAssets[] = {"PerlinNoise3D.sksl", "SimplexNoise3D.sksl", "CellularNoise2x2x2.sksl"};

std::string readAsset(const std::string& name) {
    std::ifstream in(std::string(ORRERY_SOURCE_DIR) + "/assets/Shaders/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The node's values in its order, each a name and its float count.
struct Entry {
    const char* name;
    int floats;
};
const Entry kEntries[] = {
    {"u_strength", 1},    {"u_offset", 2},     {"u_resolution", 2},   {"u_minimum", 1},
    {"u_maximum", 1},     {"u_time", 1},       {"u_frequency", 1},    {"u_octaves", 1},
    {"u_gain", 1},        {"u_lacunarity", 1}, {"u_amplitude", 1},    {"u_fracMode", 1},
    {"u_curlEnabled", 1}, {"u_alpha", 1},      {"u_epsilonScale", 1}, {"ridgeOffset", 1}};

// The first entry whose name occurs in the uniform's and whose float count fits, as the node
// matches them; null when none does.
const Entry* entryFor(const SkRuntimeEffect::Uniform& u) {
    int floats = static_cast<int>(u.sizeInBytes() / 4);
    for (const Entry& e : kEntries) {
        if (std::string_view(u.name).find(e.name) != std::string_view::npos && e.floats == floats) {
            return &e;
        }
    }
    return nullptr;
}

TEST(NoiseShaderAssetTest, EveryProgramCompilesHereAndInTheReferenceAndTakesEveryValue) {
    json queries = json::array();
    for (const char* asset : kAssets) {
        queries.push_back({{"op", "runtimeEffect"}, {"sksl", readAsset(asset)}});
    }
    const json answers = skref(queries);
    ASSERT_EQ(answers.size(), std::size(kAssets));
    for (size_t i = 0; i < std::size(kAssets); ++i) {
        SCOPED_TRACE(kAssets[i]);
        EXPECT_FALSE(answers[i].contains("errorText")) << answers[i].dump();
        const auto [effect, errorText] = SkRuntimeEffect::MakeForShader(SkString(readAsset(kAssets[i])));
        ASSERT_TRUE(effect) << errorText.c_str();
        EXPECT_TRUE(effect->children().empty());
        std::vector<const Entry*> mapped;
        for (const SkRuntimeEffect::Uniform& u : effect->uniforms()) {
            const Entry* e = entryFor(u);
            EXPECT_NE(e, nullptr) << u.name;
            mapped.push_back(e);
        }
        // Each value reaches exactly one uniform.
        for (const Entry& e : kEntries) {
            EXPECT_EQ(std::count(mapped.begin(), mapped.end(), &e), 1) << e.name;
        }
    }
}

struct Settings {
    const char* name;
    float octaves;
    float fracMode;
    float curl;
};

// Values in the programs' declaration order, which is the node's.
json uniformsFor(const Settings& s) {
    return {1.0,       5.0, -3.0, 64.0, 48.0,       0.1,    0.9, 0.35, 3.0,
            s.octaves, 0.5, 2.0,  0.8,  s.fracMode, s.curl, 1.0, 1.0,  0.7};
}

TEST(NoiseShaderAssetTest, ProgramsDrawAsTheReferenceDraws) {
    const Settings settings[] = {
        {"four-octaves", 4, 0, 0}, {"turbulence", 3, 1, 0}, {"ridged", 5, 2, 0}, {"curl", 2, 0, 1}};
    std::vector<DrawCase> cases;
    for (const char* asset : kAssets) {
        for (const Settings& s : settings) {
            json shader = {{"kind", "runtime"}, {"sksl", readAsset(asset)}, {"uniforms", uniformsFor(s)}};
            cases.push_back({std::string(asset) + "-" + s.name,
                             {{"width", 48},
                              {"height", 32},
                              {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", shader}}}}}}},
                             1});
        }
    }
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"
#include "tests/support/TestData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The SkSL programs Orrery draws with, run in both spellings: the older one the program texts use
// (sample(child, p), a child named input) and the current one the reference compiles.
namespace orrery::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 40;
constexpr int kHeight = 24;

std::string modernSpelling(const std::string& sksl) {
    std::string out = std::regex_replace(sksl, std::regex("\\binput\\b"), "input_");
    return std::regex_replace(out, std::regex("\\bsample\\s*\\(\\s*([A-Za-z_]\\w*)\\s*,"), "$1.eval(");
}

std::string readFixture(const std::string& name) {
    std::ifstream in(dataPath("sksl/" + name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json runtime(const std::string& sksl, json uniforms, json children = json::array()) {
    return {{"kind", "runtime"},
            {"sksl", sksl},
            {"uniforms", std::move(uniforms)},
            {"children", std::move(children)}};
}

json fill(json shader) {
    return {{"width", kWidth},
            {"height", kHeight},
            {"background", "#ffffffff"},
            {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", std::move(shader)}}}}}}};
}

// Each drawing twice: as written and respelled; the reference draws the respelled one either way.
void expectBothSpellingsMatch(std::vector<DrawCase> cases) {
    std::vector<DrawCase> all;
    for (DrawCase& c : cases) {
        DrawCase modern = c;
        modern.name += "-modern";
        std::function<void(json&)> respell = [&](json& node) {
            if (node.is_object() && node.contains("sksl")) {
                node["sksl"] = modernSpelling(node["sksl"].get<std::string>());
            }
            if (node.is_object() || node.is_array()) {
                for (auto& child : node) {
                    respell(child);
                }
            }
        };
        respell(modern.query);
        all.push_back(std::move(c));
        all.push_back(std::move(modern));
    }
    DrawScript::expectMatchReference(all);
}

const json kImage = {{"kind", "image"},
                     {"image", {{"width", 20}, {"height", 12}, {"pattern", "noise-alpha"}}},
                     {"tileX", "repeat"}};
const json kGradient = {{"kind", "radial"},
                        {"center", {18, 10}},
                        {"radius", 16},
                        {"colors", {"#ff2000ff", "#20ff8080", "#0040ffff"}}};

const char* const kMixShaders =
    "\n        uniform shader input_1;\n        uniform shader input_2;\n        uniform half opacity;\n\n"
    "        half4 main(float2 fragCoord) {\n            float4 firstSource = sample(input_1, fragCoord);\n"
    "            float4 secondSource = sample(input_2, fragCoord);\n"
    "            return half4(mix(firstSource.x, secondSource.x, opacity),\n"
    "                         mix(firstSource.y, secondSource.y, opacity),\n"
    "                         mix(firstSource.z, secondSource.z, opacity),\n"
    "                         mix(firstSource.a, secondSource.a, opacity));\n        }\n    ";

const char* const kPassThrough = "\nuniform shader childShader;\n\nhalf4 main(float2 fragCoord){\n    return "
                                 "sample(childShader, fragCoord);\n}\n";

const char* const kParticleAntiAlias =
    "\n        uniform shader input;\n\n"
    "        half adaptiveThresholdControl = 1.0; // [0.5..2.0] is a sane range - higher = more sensitive to "
    "edges\n"
    "        half blendingStrengthControl = 1.0; // [0.5..1.5] is a sane range - lower = sharper\n\n"
    "        // L Shape detection (to improve corner AA artifacts)\n"
    "        // U and Z shape detection can also be added...\n"
    "        bool isLShape(half4 center, half4 a, half4 b) {\n"
    "            half localContrast = (length(center - a) + length(center - b)) / 2.0;\n"
    "            half adaptiveThreshold = 0.1 * adaptiveThresholdControl + localContrast * 0.2;\n"
    "            return length(center - a) > adaptiveThreshold && length(center - b) > adaptiveThreshold;\n"
    "        }\n\n"
    "        half4 main(float2 fragCoord) {\n"
    "            half4 center = sample(input, fragCoord);\n"
    "            half4 left = sample(input, fragCoord + float2(-1, 0));\n"
    "            half4 right = sample(input, fragCoord + float2(1, 0));\n"
    "            half4 top = sample(input, fragCoord + float2(0, -1));\n"
    "            half4 bottom = sample(input, fragCoord + float2(0, 1));\n"
    "            half4 topRight = sample(input, fragCoord + float2(1, -1));\n"
    "            half4 bottomLeft = sample(input, fragCoord + float2(-1, 1));\n"
    "            half4 topLeft = sample(input, fragCoord + float2(-1, -1));\n"
    "            half4 bottomRight = sample(input, fragCoord + float2(1, 1));\n\n"
    "            // Edge detection using Sobel filter\n"
    "            half edgeX = length(center - left) - length(center - right);\n"
    "            half edgeY = length(center - top) - length(center - bottom);\n"
    "            half edgeDiagonal1 = length(center - topRight) - length(center - bottomLeft);\n"
    "            half edgeDiagonal2 = length(center - topLeft) - length(center - bottomRight);\n"
    "            half edgeStrength = length(float2(edgeX, edgeY));\n"
    "            half diagonalStrength = (edgeDiagonal1 + edgeDiagonal2) * 0.5;\n\n"
    "            // Pattern detection\n"
    "            if (diagonalStrength > 0.05 * adaptiveThresholdControl) {\n"
    "                center = mix(center, (topLeft + topRight + bottomLeft + bottomRight) / 4.0, "
    "diagonalStrength * "
    "blendingStrengthControl);\n"
    "            } else if (isLShape(center, left, top)) {\n"
    "                center = (center + left + top) / 3.0;\n"
    "            } else {\n"
    "                // Weighted blending\n"
    "                half weight = edgeStrength / (edgeStrength + 1.0);\n"
    "                center = mix(center, (left + right + top + bottom) / 4.0, weight * "
    "blendingStrengthControl);\n"
    "            }\n\n"
    "            return center;\n"
    "        }\n    ";

// The custom blend modes: the kept colour whole, the other scaled to what remains of alpha.
const char* const kAlphaAddSourceKept =
    "\n        half4 main(half4 src, half4 dst) {\n            if(src.a + dst.a > 1.0) {\n"
    "                // src over dst\n                float newAlpha = 1.0 - src.a;\n"
    "                dst *= newAlpha / dst.a;\n            }\n            float4 sum = src + dst;\n"
    "            return sum;\n        }\n    ";
const char* const kAlphaAddDestinationKept =
    "\n        half4 main(half4 src, half4 dst) {\n            if(src.a + dst.a > 1.0) {\n"
    "                // dst over src\n                float newAlpha = 1.0 - dst.a;\n"
    "                src *= newAlpha / src.a;\n            }\n            float4 sum = src + dst;\n"
    "            return sum;\n        }\n    ";

TEST(ProgramLibraryDrawTest, PaintProgramsMatchTheReference) {
    json blended = fill(kGradient);
    blended["calls"].push_back(
        {{"call", "drawCircle"},
         {"center", {20, 12}},
         {"radius", 9},
         {"paint", {{"color", "#3080f0c0"}, {"blender", {{"sksl", kAlphaAddSourceKept}}}}}});
    json kept = blended;
    kept["calls"][1]["paint"]["blender"]["sksl"] = kAlphaAddDestinationKept;
    const json particles = {{"kind", "image"},
                            {"image", {{"width", 40}, {"height", 24}, {"pattern", "checker"}}},
                            {"sampling", {{"filter", "nearest"}}}};
    expectBothSpellingsMatch({
        {"mix-shaders", fill(runtime(kMixShaders, {0.3}, {kImage, kGradient}))},
        {"pass-through", fill(runtime(kPassThrough, json::array(), {kImage}))},
        {"particle-anti-alias-on-noise", fill(runtime(kParticleAntiAlias, json::array(), {kImage}))},
        {"particle-anti-alias-on-edges", fill(runtime(kParticleAntiAlias, json::array(), {particles}))},
        {"alpha-add-source-kept", blended},
        {"alpha-add-destination-kept", kept},
    });
}

// Source alpha 0.75 over destination alpha 0.5: the sum would pass 1, so the other colour is
// scaled to the remainder and the result is opaque.
TEST(ProgramLibraryDrawTest, AlphaAddBlendersFillTheRemainderExactly) {
    for (const char* sksl : {kAlphaAddSourceKept, kAlphaAddDestinationKept}) {
        SCOPED_TRACE(sksl);
        const json drawing = {{"width", 2},
                              {"height", 1},
                              {"background", {0, 0, 1, 0.5}},
                              {"calls",
                               {{{"call", "drawPaint"},
                                 {"paint", {{"color", {0.2, 0, 0, 0.75}}, {"blender", {{"sksl", sksl}}}}}}}}};
        const RgbaImage image = DrawScript::draw(drawing);
        ASSERT_EQ(image.width, 2);
        const auto pixel = image.at(0, 0);
        EXPECT_EQ(pixel[3], 255);
        if (sksl == kAlphaAddSourceKept) {
            // Destination (0, 0, 0.5, 0.5) scaled to alpha 0.25: blue 0.25; source red 0.15.
            EXPECT_NEAR(pixel[0], 38, 1);
            EXPECT_NEAR(pixel[2], 64, 1);
        } else {
            // Source (0.15, 0, 0, 0.75) scaled to alpha 0.5: red 0.1; destination blue 0.5.
            EXPECT_NEAR(pixel[0], 26, 1);
            EXPECT_NEAR(pixel[2], 128, 1);
        }
    }
}

struct Stop {
    std::array<int, 4> color;
    double position;
    double interpolation;
    double jitter;
};

// The gradient program: the calling node's declarations and uv code around the shared pieces.
std::string gradientProgram(const std::vector<Stop>& stops, bool wrap, const std::string& uvCode,
                            const std::string& declarations) {
    const int n = static_cast<int>(stops.size());
    const int last = n - 1;
    std::string out = declarations;
    for (int i = 0; i < n; ++i) {
        out +=
            fmt::format("uniform float4 colors{}; uniform float positions{}; uniform float interpolations{}; "
                        "uniform float jitters{};\n",
                        i, i, i, i);
    }
    out += readFixture("gradient-prelude.sksl");
    out += uvCode;
    out += readFixture("gradient-tile.sksl");
    for (int i = 0; i + 1 < n; ++i) {
        out +=
            fmt::format("\nif(uv >= positions{} && uv <= positions{})result = interpolate(colors{}/255., "
                        "colors{}/255., (uv - positions{}) / (positions{} - positions{}), interpolations{}, "
                        "jitters{}, y);\n",
                        i, i + 1, i, i + 1, i, i + 1, i, i, i);
    }
    if (n >= 2 && wrap) {
        out += fmt::format(
            "\nif(uv >= positions{})result = interpolate(colors{}/255., colors0/255., (uv - "
            "positions{}) / (1.0001 - positions{} + positions0)  , interpolations{}, jitters{}, y);",
            last, last, last, last, last, last);
        out += fmt::format(
            "\nif(uv <= positions0)result = interpolate(colors0/255., colors{}/255.,  (uv - "
            "positions0) / (1.0001 - positions{} + positions0) * -1. , interpolations{}, jitters{}, y);",
            last, last, last, last);
    } else {
        out += fmt::format("\nif(uv >= positions{}){{if(inPreMul == 1){{result = half4(colors{}.rgb/255. * "
                           "colors{}.a/255., colors{}.a/255.);}}else{{ result = colors{}/255.;}} }}",
                           last, last, last, last, last);
    }
    return out + "\n    return half4(result);\n}\n";
}

json gradientUniforms(const std::vector<Stop>& stops, double scale, double reverse, double tile,
                      double premul, double mode) {
    json u = {scale};
    for (const Stop& s : stops) {
        for (int c : s.color) {
            u.push_back(c);
        }
        u.push_back(s.position);
        u.push_back(s.interpolation);
        u.push_back(s.jitter);
    }
    for (double v : {reverse, tile, premul, mode}) {
        u.push_back(v);
    }
    return u;
}

const std::string kLinearDeclarations = "\nuniform float inScale;\n";
const std::string kLinearUv =
    "\n    float y = fragCoord.y;\n    float uv = fragCoord.x;\n    float tileUv = uv - 0.5;\n"
    "    tileUv = tileUv / inScale + 0.5;\n    uv = tileUv;\n\n\n";
const std::string kRadialDeclarations = "\nuniform float inRadius;\n";
const std::string kRadialUv = "\n\n    float y = fragCoord.x + fract(cos(fragCoord.y)* 43758.5453);\n"
                              "    float uv = length(fragCoord.xy) / inRadius * 2.0;\n\n\n";

std::vector<Stop> stopsOf(int count) {
    std::vector<Stop> stops;
    for (int i = 0; i < count; ++i) {
        double position = count == 1 ? 0.4 : i / (count - 1.0);
        stops.push_back({{(i * 97) % 256, (60 + i * 53) % 256, (200 + i * 31) % 256, 255 - (i * 23) % 128},
                         position,
                         static_cast<double>(i % 6),
                         0});
    }
    return stops;
}

// Gradients of one, two and twenty stops through every tile mode, premultiplication, easing and
// colour interpolation mode (no jitter: it draws noise from sin, which no two libraries round
// alike).
TEST(ProgramLibraryDrawTest, GradientProgramsMatchTheReference) {
    std::vector<DrawCase> cases;
    for (int count : {1, 2, 20}) {
        const std::vector<Stop> stops = stopsOf(count);
        for (int tile = 0; tile < 4; ++tile) {
            for (bool wrap : {false, true}) {
                json shader = runtime(gradientProgram(stops, wrap, kLinearUv, kLinearDeclarations),
                                      gradientUniforms(stops, 0.7, tile == 2 ? 1 : 0, tile, tile % 2, 0));
                shader["localMatrix"] = {40, 0, 0, 0, 1, 0, 0, 0, 1};
                cases.push_back(
                    {fmt::format("linear-{}-stops-tile{}-wrap{}", count, tile, wrap), fill(shader)});
            }
        }
        for (int mode : {1, 2}) {
            json shader = runtime(gradientProgram(stops, false, kRadialUv, kRadialDeclarations),
                                  gradientUniforms(stops, 40, 0, 0, 1, mode));
            shader["localMatrix"] = {1, 0, 20, 0, 1, 12, 0, 0, 1};
            cases.push_back({fmt::format("radial-{}-stops-hsv{}", count, mode), fill(shader)});
        }
    }
    DrawScript::expectMatchReference(cases);
}

// Code 4 eases 0.75 to 0.6875: with stops black (code 4) at 0 and white at 1, the pixel whose uv
// is 0.75 is 68.75% white.
TEST(ProgramLibraryDrawTest, EasedGradientSegmentReachesTheWorkedValue) {
    const std::vector<Stop> stops = {{{0, 0, 0, 255}, 0, 4, 0}, {{255, 255, 255, 255}, 1, 0, 0}};
    json shader = runtime(gradientProgram(stops, false, kLinearUv, kLinearDeclarations),
                          gradientUniforms(stops, 1, 0, 0, 0, 0));
    // Pixel 3's centre (3.5) lands on uv 0.75.
    shader["localMatrix"] = {14.0 / 3, 0, 0, 0, 1, 0, 0, 0, 1};
    const RgbaImage image = DrawScript::draw(
        {{"width", 8}, {"height", 1}, {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", shader}}}}}}});
    ASSERT_EQ(image.width, 8);
    EXPECT_NEAR(image.at(3, 0)[0], 0.6875 * 255, 0.6);
}

std::string gradientMapProgram(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += fmt::format(
            "uniform float4 colors{}; uniform float positions{}; uniform float jitters{}; uniform "
            "float interpolations{};\n",
            i, i, i, i);
    }
    out += readFixture("gradient-map.sksl");
    for (int i = 0; i + 1 < n; ++i) {
        out +=
            fmt::format("\nif(uv >= positions{} && uv <= positions{})result = interpolate(colors{}/255., "
                        "colors{}/255., (uv - positions{}) / (positions{} - positions{}), interpolations{}, "
                        "jitters{}, fragCoord.xy);\n",
                        i, i + 1, i, i + 1, i, i + 1, i, i, i);
    }
    out += fmt::format("\nif(uv >= positions{}){{if(inPreMul == 1){{result = half4(colors{}.rgb/255. * "
                       "colors{}.a/255., colors{}.a/255.);}}else{{ result = colors{}/255.;}} }}",
                       n - 1, n - 1, n - 1, n - 1, n - 1);
    return out + "\n        return half4(result * inAlpha * txt.a);\n    }\n    ";
}

TEST(ProgramLibraryDrawTest, GradientMapProgramsMatchTheReference) {
    std::vector<DrawCase> cases;
    for (int count : {1, 2, 20}) {
        const std::vector<Stop> stops = stopsOf(count);
        for (int greyscale : {0, 1, 2, 3, 4, 7}) {
            json u = json::array();
            for (const Stop& s : stops) {
                for (int c : s.color) {
                    u.push_back(c);
                }
                u.push_back(s.position);
                u.push_back(s.jitter);
                u.push_back(s.interpolation);
            }
            const double mode = greyscale % 3;
            for (double v : {0.8, mode, static_cast<double>(greyscale), greyscale == 1 ? 1.0 : 0.0,
                             greyscale == 2 ? 0.0 : 1.0}) {
                u.push_back(v);
            }
            cases.push_back({fmt::format("map-{}-stops-grey{}", count, greyscale),
                             fill(runtime(gradientMapProgram(count), u, {kImage}))});
        }
    }
    expectBothSpellingsMatch(cases);
}

} // namespace
} // namespace orrery::test

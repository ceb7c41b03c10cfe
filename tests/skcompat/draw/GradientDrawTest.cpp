#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 48;
constexpr int kHeight = 32;

const char* const kTileModes[] = {"clamp", "repeat", "mirror", "decal"};

// Geometry of each kind small enough that every tile mode shows outside the unit range.
const json kKinds[] = {
    {{"kind", "linear"}, {"points", {{17, 10}, {29, 20}}}},
    {{"kind", "radial"}, {"center", {22, 15}}, {"radius", 7.5}},
    // The general cone, one circle inside the other, a focal point on the end circle, and
    // equal radii (a swept strip).
    {{"kind", "conical"}, {"start", {14, 14}}, {"startRadius", 3}, {"end", {30, 18}}, {"endRadius", 9}},
    {{"kind", "conical"}, {"start", {25, 16}}, {"startRadius", 2}, {"end", {23, 15}}, {"endRadius", 10}},
    {{"kind", "conical"}, {"start", {14, 16}}, {"startRadius", 0}, {"end", {22, 16}}, {"endRadius", 8}},
    {{"kind", "conical"}, {"start", {14, 12}}, {"startRadius", 5}, {"end", {30, 20}}, {"endRadius", 5}},
    {{"kind", "sweep"}, {"center", {23, 17}}, {"startAngle", 40}, {"endAngle", 250}},
};

json drawing(json shader) {
    return {{"width", kWidth},
            {"height", kHeight},
            {"background", "#ffffffff"},
            {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", shader}}}}}}};
}

std::string kindName(const json& kind, size_t index) {
    return kind["kind"].get<std::string>() + std::to_string(index);
}

TEST(GradientDrawTest, EveryKindWithEveryTileModeMatchesTheReference) {
    std::vector<DrawCase> cases;
    for (size_t k = 0; k < std::size(kKinds); ++k)
        for (const char* tile : kTileModes) {
            json shader = kKinds[k];
            shader["colors"] = {"#ff0000ff", "#00ff0080", "#0000ffff"};
            shader["tileMode"] = tile;
            cases.push_back({kindName(kKinds[k], k) + "-" + tile, drawing(shader)});
        }
    DrawScript::expectMatchReference(cases);
}

// Stop positions (uneven, a hard stop, positions outside [0, 1] and out of order that skia pins
// and sorts), colours interpolated premultiplied, and local matrices with rotation and skew.
TEST(GradientDrawTest, PositionsPremulInterpolationAndLocalMatricesMatchTheReference) {
    const json colors = {"#ff000000", "#00ff80ff", "#ffffff40", "#2000ffc0"};
    const struct {
        const char* name;
        json extra;
    } variants[] = {
        {"positions", {{"positions", {0, 0.2, 0.7, 1}}}},
        {"hardstop", {{"positions", {0, 0.5, 0.5, 1}}}},
        {"unsorted", {{"positions", {-0.2, 0.6, 0.4, 1.3}}}},
        {"premul", {{"flags", 1}}},
        {"premul-positions", {{"flags", 1}, {"positions", {0.1, 0.3, 0.6, 0.9}}}},
        {"localmatrix", {{"localMatrix", {0.8, 0.4, 3, -0.3, 1.1, -2, 0, 0, 1}}}},
        {"localmatrix-repeat",
         {{"localMatrix", {1.5, 0, -10.3, 0.5, 1, 0.2, 0, 0, 1}}, {"tileMode", "repeat"}}},
    };
    std::vector<DrawCase> cases;
    for (size_t k = 0; k < std::size(kKinds); ++k)
        for (const auto& v : variants) {
            json shader = kKinds[k];
            shader["colors"] = colors;
            shader["tileMode"] = "mirror";
            shader.update(v.extra);
            cases.push_back({kindName(kKinds[k], k) + "-" + v.name, drawing(shader)});
        }
    DrawScript::expectMatchReference(cases);
}

// A shader on a shape takes the shape's coverage and the paint's alpha.
TEST(GradientDrawTest, GradientPaintsOnShapesMatchTheReference) {
    const json linear = {{"kind", "linear"},
                         {"points", {{4, 4}, {40, 28}}},
                         {"colors", {"#ff8000ff", "#0080ffff"}},
                         {"tileMode", "clamp"}};
    const json sweep = {{"kind", "sweep"},
                        {"center", {24, 16}},
                        {"colors", {"#ff0000ff", "#00ff00ff", "#0000ffff", "#ff0000ff"}}};
    std::vector<DrawCase> cases = {
        {"circle-alpha",
         {{"width", kWidth},
          {"height", kHeight},
          {"calls",
           {{{"call", "drawCircle"},
             {"center", {24, 16}},
             {"radius", 13.4},
             {"paint", {{"shader", linear}, {"alpha", 0.6}, {"aa", true}}}}}}},
         2,
         0,
         kAntiAliasedEdgeTolerance},
        {"sweep-stroke",
         {{"width", kWidth},
          {"height", kHeight},
          {"background", "#202020ff"},
          {"calls",
           {{{"call", "drawRect"},
             {"rect", {6, 6, 42, 26}},
             {"paint", {{"shader", sweep}, {"style", "stroke"}, {"strokeWidth", 5}}}}}}}},
    };
    // Shaders composed by a blend mode, and a plain colour shader, which the paint alpha scales.
    const json color = {{"kind", "color"}, {"color", "#40c08080"}};
    for (const char* mode : {"multiply", "srcIn", "overlay", "luminosity"}) {
        const json blend = {{"kind", "blend"}, {"mode", mode}, {"dst", linear}, {"src", sweep}};
        cases.push_back({std::string("blend-shader-") + mode,
                         {{"width", kWidth},
                          {"height", kHeight},
                          {"background", "#ffffffff"},
                          {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", blend}}}}}}}});
    }
    cases.push_back({"color-shader",
                     {{"width", kWidth},
                      {"height", kHeight},
                      {"background", "#ffffffff"},
                      {"calls",
                       {{{"call", "drawRect"},
                         {"rect", {4, 4, 40, 28}},
                         {"paint", {{"shader", color}, {"alpha", 0.5}}}}}}}});
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

json blur(float sx, float sy, const char* tileMode = "decal") {
    return {{"kind", "blur"}, {"sigmaX", sx}, {"sigmaY", sy}, {"tileMode", tileMode}};
}

// A few shapes with hard edges, corners and colour steps, drawn with the paint's image filter.
json filteredShapes(const json& filter, const json& transform = json::array()) {
    const json gradient = {
        {"kind", "linear"}, {"points", {{10, 0}, {40, 0}}}, {"colors", {"#ff0000ff", "#0000ff80"}}};
    json calls = transform;
    calls.push_back({{"call", "drawRect"},
                     {"rect", {10, 12, 40, 30}},
                     {"paint", {{"shader", gradient}, {"imageFilter", filter}}}});
    calls.push_back({{"call", "drawRect"},
                     {"rect", {20, 34, 26, 52}},
                     {"paint", {{"color", "#20a040ff"}, {"imageFilter", filter}}}});
    return {{"width", 64}, {"height", 64}, {"calls", calls}};
}

TEST(ImageFilterDrawTest, BlursMatchTheReference) {
    std::vector<DrawCase> cases;
    for (float sigma : {0.4f, 1.0f, 1.7f, 2.0f, 3.0f, 4.5f, 8.0f}) {
        cases.push_back({"sigma-" + std::to_string(sigma), filteredShapes(blur(sigma, sigma))});
    }
    cases.push_back({"small-x-large-y", filteredShapes(blur(1.2f, 5))});
    cases.push_back({"large-x-only", filteredShapes(blur(6, 0))});
    for (const char* mode : {"clamp", "repeat", "mirror"}) {
        cases.push_back({std::string("tile-") + mode, filteredShapes(blur(3, 2, mode))});
    }
    cases.push_back({"scaled", filteredShapes(blur(2, 1), {{{"call", "scale"}, {"x", 1.5}, {"y", 1.2}}})});
    cases.push_back(
        {"turned",
         filteredShapes(blur(4, 1), {{{"call", "rotate"}, {"degrees", 90}, {"px", 32}, {"py", 32}}})});
    DrawScript::expectMatchReference(cases);
}

TEST(ImageFilterDrawTest, FilterGraphsMatchTheReference) {
    const json shadow = {{"kind", "dropShadowOnly"}, {"dx", 3}, {"dy", -2}, {"sigmaX", 2.5}, {"sigmaY", 2.5},
                         {"color", "#102030c0"}};
    const json invert = {{"kind", "colorFilter"},
                         {"colorFilter", {{"kind", "matrix"}, {"matrix", {-1, 0,  0, 0, 1, 0, -1, 0, 0, 1, 0,
                                                                          0,  -1, 0, 1, 0, 0, 0,  1, 0}}}}};
    const json offset = {{"kind", "offset"}, {"dx", 4}, {"dy", 5}};
    std::vector<DrawCase> cases = {
        {"drop-shadow", filteredShapes(shadow)},
        {"drop-shadow-small", filteredShapes({{"kind", "dropShadowOnly"},
                                              {"dx", -1},
                                              {"dy", 2},
                                              {"sigmaX", 1},
                                              {"sigmaY", 0.5},
                                              {"color", "#ff000080"}})},
        {"offset", filteredShapes(offset)},
        {"fractional-offset", filteredShapes({{"kind", "offset"}, {"dx", 2.4}, {"dy", -1.5}})},
        // The partly covered edge pixels of the moved input round a little differently.
        {"fractional-shadow",
         filteredShapes({{"kind", "dropShadowOnly"},
                         {"dx", 1.6},
                         {"dy", 0.5},
                         {"sigmaX", 2},
                         {"sigmaY", 3},
                         {"color", "#4080ffff"}}),
         2},
        {"blurred-offset",
         filteredShapes({{"kind", "offset"}, {"dx", -3}, {"dy", 2}, {"input", blur(2, 2)}})},
        {"colour-filter-of-blur",
         filteredShapes(
             {{"kind", "colorFilter"}, {"colorFilter", invert["colorFilter"]}, {"input", blur(2, 3)}})},
        {"blend-multiply",
         filteredShapes(
             {{"kind", "blend"}, {"mode", "multiply"}, {"background", blur(3, 3)}, {"foreground", offset}})},
        {"blend-src-in", filteredShapes({{"kind", "blend"}, {"mode", "srcIn"}, {"background", shadow}})},
        {"merge", filteredShapes({{"kind", "merge"}, {"inputs", {shadow, nullptr, offset}}})},
        {"compose", filteredShapes({{"kind", "compose"}, {"outer", blur(2, 2)}, {"inner", shadow}})},
    };
    DrawScript::expectMatchReference(cases);
}

TEST(ImageFilterDrawTest, LayerFiltersMatchTheReference) {
    const json shapes = {
        {{"call", "drawRect"}, {"rect", {8, 8, 30, 30}}, {"paint", {{"color", "#ff8000ff"}}}},
        {{"call", "drawRect"}, {"rect", {24, 20, 44, 41}}, {"paint", {{"color", "#0040ffc0"}}}},
    };
    const auto layered = [&](json layer, json before = json::array()) {
        json calls = before;
        layer["call"] = "saveLayer";
        calls.push_back(layer);
        calls.insert(calls.end(), shapes.begin(), shapes.end());
        calls.push_back({{"call", "restore"}});
        return json{{"width", 56}, {"height", 56}, {"background", "#ffffffff"}, {"calls", calls}};
    };
    std::vector<DrawCase> cases = {
        {"blur", layered({{"imageFilter", blur(3, 3)}})},
        {"blur-alpha-multiply",
         layered({{"imageFilter", blur(2, 4)}, {"alpha", 0.6}, {"blendMode", "multiply"}})},
        {"blur-bounds", layered({{"imageFilter", blur(3, 3)}, {"bounds", {4, 4, 40, 36}}})},
        {"blur-clipped",
         layered({{"imageFilter", blur(4, 4)}}, {{{"call", "clipRect"}, {"rect", {12, 10, 44, 40}}}})},
        {"blur-clamp", layered({{"imageFilter", blur(3, 3, "clamp")}, {"bounds", {4, 4, 40, 36}}})},
        {"shadow-and-colour-filter", layered({{"imageFilter",
                                               {{"kind", "dropShadowOnly"},
                                                {"dx", 2},
                                                {"dy", 3},
                                                {"sigmaX", 2},
                                                {"sigmaY", 2},
                                                {"color", "#000000ff"}}},
                                              {"colorFilter", {{"kind", "luma"}}}})},
        {"scaled-blur",
         layered({{"imageFilter", blur(2, 2)}}, {{{"call", "scale"}, {"x", 1.5}, {"y", 1.5}}})},
    };
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

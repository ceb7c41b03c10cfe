#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

// Colours that exercise the filters: opaque, translucent, dark and light, over a gradient.
json filteredDrawing(const json& filter, bool onLayer) {
    const json gradient = {{"kind", "linear"},
                           {"points", {{0, 0}, {32, 0}}},
                           {"colors", {"#ff000080", "#20c0ffff", "#ffff00ff"}}};
    json shapes = {
        {{"call", "drawRect"}, {"rect", {0, 0, 32, 10}}, {"paint", {{"shader", gradient}}}},
        {{"call", "drawRect"}, {"rect", {2, 12, 14, 30}}, {"paint", {{"color", "#3366cc80"}}}},
        {{"call", "drawRect"}, {"rect", {16, 14, 30, 30}}, {"paint", {{"color", "#f0e0d0ff"}}}},
        // Image pixels, drawn as they are and through a shader.
        {{"call", "drawImage"},
         {"image", {{"width", 8}, {"height", 8}, {"pattern", "noise-alpha"}}},
         {"x", 20},
         {"y", 2}},
        {{"call", "drawImageRect"},
         {"image", {{"width", 8}, {"height", 8}, {"pattern", "ramp"}}},
         {"dst", {2, 20, 14, 32}},
         {"sampling", {{"filter", "linear"}}}},
    };
    json calls = json::array();
    if (onLayer) {
        calls.push_back({{"call", "saveLayer"}, {"colorFilter", filter}});
        calls.insert(calls.end(), shapes.begin(), shapes.end());
        calls.push_back({{"call", "restore"}});
    } else {
        for (json call : shapes) {
            if (!call.contains("paint"))
                call["paint"] = json::object();
            call["paint"]["colorFilter"] = filter;
            calls.push_back(call);
        }
    }
    return {{"width", 32}, {"height", 32}, {"background", "#00000000"}, {"calls", calls}};
}

TEST(ColorFilterDrawTest, FiltersOnPaintsAndLayersMatchTheReference) {
    const json invert = {{"kind", "matrix"},
                         {"matrix", {-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0}}};
    const json swapAndFade = {
        {"kind", "matrix"}, {"matrix", {0, 1, 0, 0, 0.1, 0, 0, 1, 0, 0, 1, 0, 0, 0, -0.2, 0, 0, 0, 0.5, 0}}};
    // Makes transparent pixels opaque: the filter reaches beyond what was drawn.
    const json opaque = {{"kind", "matrix"},
                         {"matrix", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}}};
    const std::vector<std::pair<std::string, json>> filters = {
        {"invert", invert},
        {"swap-and-fade", swapAndFade},
        {"opaque", opaque},
        {"luma", {{"kind", "luma"}}},
        {"linear-to-srgb", {{"kind", "linearToSRGB"}}},
        {"srgb-to-linear", {{"kind", "srgbToLinear"}}},
        {"compose", {{"kind", "compose"}, {"outer", {{"kind", "luma"}}}, {"inner", invert}}},
    };
    std::vector<DrawCase> cases;
    for (const auto& [name, filter] : filters) {
        cases.push_back({name + "-paint", filteredDrawing(filter, false)});
        cases.push_back({name + "-layer", filteredDrawing(filter, true)});
    }
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

TEST(LayerDrawTest, LayersMatchTheReference) {
    const json shapes = {
        {{"call", "drawRect"}, {"rect", {4, 4, 26, 26}}, {"paint", {{"color", "#ff0000ff"}}}},
        {{"call", "drawCircle"}, {"center", {24, 24}}, {"radius", 12}, {"paint", {{"color", "#0000ffc0"}}}},
        {{"call", "drawRect"},
         {"rect", {14, 2, 20, 38}},
         {"paint", {{"color", "#00ff0060"}, {"blendMode", "src"}}}},
    };
    const auto layered = [&](json layer) {
        json calls = {{{"call", "drawRect"}, {"rect", {0, 20, 40, 40}}, {"paint", {{"color", "#ffff0080"}}}}};
        layer["call"] = "saveLayer";
        calls.push_back(layer);
        calls.insert(calls.end(), shapes.begin(), shapes.end());
        calls.push_back({{"call", "restore"}});
        return json{{"width", 40}, {"height", 40}, {"calls", calls}};
    };
    std::vector<DrawCase> cases = {
        {"plain", layered(json::object())},
        {"alpha", layered({{"alpha", 0.5}})},
        {"alpha-bounds", layered({{"alpha", 0.7}, {"bounds", {6.5, 3, 30, 33.5}}})},
        {"multiply", layered({{"blendMode", "multiply"}})},
        {"dst-in", layered({{"blendMode", "dstIn"}, {"alpha", 0.8}})},
        {"xor", layered({{"blendMode", "xor"}})},
        {"f16", layered({{"f16", true}, {"alpha", 0.4}})},
    };
    // A layer inside a layer, under a clip and a transform that is restored with it.
    json nested = {{{"call", "drawPaint"}, {"paint", {{"color", "#808080ff"}}}},
                   {{"call", "saveLayer"}, {"alpha", 0.6}},
                   {{"call", "clipRect"}, {"rect", {2, 2, 34, 34}}, {"aa", true}},
                   {{"call", "translate"}, {"x", 3}, {"y", 2}},
                   {{"call", "saveLayer"}, {"blendMode", "screen"}, {"bounds", {0, 0, 30, 30}}}};
    nested.insert(nested.end(), shapes.begin(), shapes.end());
    nested.push_back({{"call", "restore"}});
    nested.push_back(
        {{"call", "drawCircle"}, {"center", {8, 30}}, {"radius", 6}, {"paint", {{"color", "#ff00ffff"}}}});
    nested.push_back({{"call", "restore"}});
    nested.push_back({{"call", "drawRect"}, {"rect", {0, 0, 5, 5}}, {"paint", {{"color", "#000000ff"}}}});
    // The anti-aliased clip edge inside the layer needs 2.
    cases.push_back(
        {"nested", {{"width", 40}, {"height", 40}, {"calls", nested}}, 2, 0, kAntiAliasedEdgeTolerance});
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

json maskBlur(const char* style, float sigma, bool respectCTM = true) {
    return {{"style", style}, {"sigma", sigma}, {"respectCTM", respectCTM}};
}

json drawing(json call, const json& transform = json::array()) {
    json calls = transform;
    calls.push_back(std::move(call));
    return {{"width", 64}, {"height", 64}, {"calls", calls}};
}

json triangle(const json& filter) {
    return {{"call", "drawPath"},
            {"path", {{"svg", "M6 6 L40 10 L14 40 Z"}}},
            {"paint", {{"color", "#c03020ff"}, {"maskFilter", filter}}}};
}

json rect(const json& filter) {
    return {{"call", "drawRect"},
            {"rect", {20, 16, 44, 50}},
            {"paint", {{"color", "#2040c0c0"}, {"maskFilter", filter}}}};
}

json line(const json& filter) {
    return {
        {"call", "drawLine"},
        {"p0", {8, 56}},
        {"p1", {56, 52}},
        {"paint", {{"color", "#208020ff"}, {"style", "stroke"}, {"strokeWidth", 3}, {"maskFilter", filter}}}};
}

// Anti-aliased vertices of a path differ a little from the reference before any blur; a few pixels
// there stay above the tolerance.
constexpr int kVertexPixels = 12;

TEST(MaskFilterDrawTest, BlurStylesAndSigmasMatchTheReference) {
    std::vector<DrawCase> cases;
    for (const char* style : {"normal", "solid", "outer", "inner"}) {
        for (float sigma : {0.3f, 0.8f, 1.5f, 2.0f, 3.5f, 6.0f}) {
            const std::string name = std::string(style) + "-" + std::to_string(sigma);
            cases.push_back({name + "-path", drawing(triangle(maskBlur(style, sigma))), 1, kVertexPixels});
            cases.push_back({name + "-rect", drawing(rect(maskBlur(style, sigma)))});
            // The solid style shows the stroke's own anti-aliased edges, which need the usual room.
            const bool solid = std::string(style) == "solid";
            cases.push_back({name + "-stroke", drawing(line(maskBlur(style, sigma))), 1, kVertexPixels,
                             solid ? kAntiAliasedEdgeTolerance : 0});
        }
    }
    const json scale = {{{"call", "scale"}, {"x", 1.25}, {"y", 1.5}}};
    cases.push_back({"respects-matrix", drawing(triangle(maskBlur("normal", 2)), scale), 1, kVertexPixels});
    cases.push_back(
        {"ignores-matrix", drawing(triangle(maskBlur("normal", 2, false)), scale), 1, kVertexPixels});
    // Shapes beyond the clip still blur into it.
    const json clip = {{{"call", "clipRect"}, {"rect", {12, 12, 30, 60}}}};
    cases.push_back({"clipped-path", drawing(triangle(maskBlur("normal", 3)), clip), 1, kVertexPixels});
    cases.push_back({"clipped-rect", drawing(rect(maskBlur("normal", 3)), clip)});
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 40;
constexpr int kHeight = 24;

// The reference makes no runtime colour filters; tools/skref/ops/draw.js runs each program as a
// shader over the paint's shader or colour, which gives the same colours for opaque paints.
json filtered(const json& filter, const json& paint) {
    json p = paint;
    p["colorFilter"] = filter;
    return {{"width", kWidth},
            {"height", kHeight},
            {"background", "#ffffffff"},
            {"calls", {{{"call", "drawPaint"}, {"paint", p}}}}};
}

json runtime(const std::string& sksl, json uniforms = json::array(), json children = json::array()) {
    return {{"kind", "runtime"},
            {"sksl", sksl},
            {"uniforms", std::move(uniforms)},
            {"children", std::move(children)}};
}

const json kGradient = {
    {"kind", "linear"}, {"points", {{0, 0}, {40, 24}}}, {"colors", {"#ff000080", "#00ff00ff", "#0000ff40"}}};
const json kImage = {{"kind", "image"},
                     {"image", {{"width", 16}, {"height", 12}, {"pattern", "noise-alpha"}}},
                     {"tileX", "repeat"},
                     {"tileY", "mirror"}};

TEST(RuntimeColorFilterDrawTest, FiltersMatchTheReference) {
    const struct {
        const char* name;
        json filter;
    } filters[] = {
        {"invert-premultiplied", runtime("half4 main(half4 c) { return half4(c.a - c.rgb, c.a); }")},
        {"channels-swapped", runtime("half4 main(half4 c) { return c.gbra; }")},
        {"luminance-threshold",
         runtime("uniform half cut; uniform half4 ink;\n"
                 "half4 main(half4 c) { half4 u = unpremul(c); half l = dot(u.rgb, half3(0.3, 0.6, 0.1));"
                 " return l > cut ? ink * c.a : half4(0, 0, 0, c.a); }",
                 {0.4, 0.9, 0.5, 0.1, 1})},
        {"out-of-range", runtime("half4 main(half4 c) { return half4(c.r * 3 - 1, c.g, -c.b, c.a * 2); }")},
        {"shader-child", runtime("uniform shader tint;\n"
                                 "half4 main(half4 c) { return c * tint.eval(float2(3.5, 5.5)).g + c.gbra * "
                                 "tint.eval(float2(9.5, 2.5)).a; }",
                                 json::array(), {kImage})},
    };
    const struct {
        const char* name;
        json paint;
    } sources[] = {
        {"gradient", {{"shader", kGradient}}},
        {"image", {{"shader", kImage}}},
        {"colour", {{"color", "#3399ccff"}}},
    };
    std::vector<DrawCase> cases;
    for (const auto& f : filters) {
        for (const auto& s : sources) {
            cases.push_back({std::string(f.name) + "-over-" + s.name, filtered(f.filter, s.paint)});
        }
    }
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

// A 3x3 perspective and a 4x4 turn about the vertical axis seen through a camera.
const json kCameraMatrices[] = {
    {0.9, 0.2, 4, -0.1, 1, 3, 0.004, 0.002, 1},
    {0.8660254, 0, 0.5, 3.3, 0, 1, 0, 4, -0.5, 0, 0.8660254, 0, -0.0125, 0, 0.0108253, 1},
};

TEST(PerspectiveDrawTest, PerspectiveDrawsMatchTheReference) {
    const json gradient = {{"kind", "radial"},
                           {"center", {20, 18}},
                           {"radius", 14},
                           {"colors", {"#ff0000ff", "#ffff0080", "#0000ffff"}},
                           {"tileMode", "mirror"}};
    const json imageShader = {{"kind", "image"},
                              {"image", {{"width", 8}, {"height", 8}, {"pattern", "noise"}}},
                              {"tileX", "repeat"},
                              {"sampling", {{"filter", "linear"}}},
                              {"localMatrix", {3, 0, 2, 0, 3, 2, 0, 0, 1}}};
    const struct {
        const char* name;
        json call;
        int tolerance;
    } draws[] = {
        {"rect", {{"call", "drawRect"}, {"rect", {2, 3, 36, 34}}, {"paint", {{"color", "#208040ff"}}}}, 1},
        {"rect-aa",
         {{"call", "drawRect"}, {"rect", {2, 3, 36, 34}}, {"paint", {{"color", "#208040ff"}, {"aa", true}}}},
         2},
        {"path-aa",
         {{"call", "drawPath"},
          {"path", {{"svg", "M4 30 C10 -10 30 50 38 6 Q30 30 20 36 Z"}}},
          {"paint", {{"color", "#c02060ff"}, {"aa", true}}}},
         2},
        {"gradient", {{"call", "drawPaint"}, {"paint", {{"shader", gradient}}}}, 1},
        {"image-shader",
         {{"call", "drawRect"}, {"rect", {0, 0, 40, 40}}, {"paint", {{"shader", imageShader}}}},
         1},
        {"image-rect",
         {{"call", "drawImageRect"},
          {"image", {{"width", 12}, {"height", 12}, {"pattern", "checker"}}},
          {"dst", {4, 4, 36, 36}},
          {"sampling", {{"filter", "linear"}}}},
         1},
    };
    std::vector<DrawCase> cases;
    for (size_t m = 0; m < std::size(kCameraMatrices); ++m)
        for (const auto& d : draws)
            cases.push_back({std::string(d.name) + "-" + std::to_string(m),
                             {{"width", 40},
                              {"height", 40},
                              {"calls", {{{"call", "concat"}, {"matrix", kCameraMatrices[m]}}, d.call}}},
                             d.tolerance,
                             0,
                             d.tolerance > 1 ? kAntiAliasedEdgeTolerance : 0});
    // Where the path's quad turns under the 3x3 perspective, two pixels of its edge differ by up to 7.
    for (DrawCase& c : cases)
        if (c.name == "path-aa-0")
            c.edgeTolerance = 7;
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

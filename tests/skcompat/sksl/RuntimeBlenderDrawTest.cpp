#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 32;
constexpr int kHeight = 24;

// A translucent gradient under a shape drawn with the blender: the blender sees varied source
// and destination colours; the anti-aliased circle adds partial coverage.
json blended(const json& blender, bool antiAliased) {
    const json background = {{"kind", "linear"},
                             {"points", {{0, 0}, {32, 24}}},
                             {"colors", {"#ff000040", "#00ff00c0", "#0000ffff"}}};
    const json source = {{"kind", "linear"},
                         {"points", {{0, 24}, {32, 0}}},
                         {"colors", {"#ffff00ff", "#00ffff60", "#ff00ffc0"}}};
    return {{"width", kWidth},
            {"height", kHeight},
            {"calls",
             {{{"call", "drawPaint"}, {"paint", {{"shader", background}}}},
              antiAliased ? json{{"call", "drawCircle"},
                                 {"center", {16, 12}},
                                 {"radius", 10.5},
                                 {"paint", {{"shader", source}, {"blender", blender}, {"aa", true}}}}
                          : json{{"call", "drawRect"},
                                 {"rect", {4, 3, 28, 21}},
                                 {"paint", {{"shader", source}, {"blender", blender}}}}}}};
}

TEST(RuntimeBlenderDrawTest, BlendersMatchTheReference) {
    const struct {
        const char* name;
        json blender;
    } blenders[] = {
        {"multiply-ish",
         {{"sksl", "half4 main(half4 src, half4 dst) { return src * dst + src * (1 - dst.a); }"}}},
        {"uniform-mix",
         {{"sksl", "uniform half t; half4 main(half4 src, half4 dst) { return mix(dst, src, t); }"},
          {"uniforms", {0.3}}}},
        {"branching",
         {{"sksl", "half4 main(half4 src, half4 dst) { if (src.a > dst.a) { return src; } return "
                   "half4(dst.bgr, dst.a); }"}}},
    };
    std::vector<DrawCase> cases;
    for (const auto& b : blenders) {
        cases.push_back({std::string(b.name) + "-aliased", blended(b.blender, false)});
        // The branching blender turns a coverage step of one along the circle's edge into 3.
        cases.push_back({std::string(b.name) + "-antialiased", blended(b.blender, true), 1, 0, 3});
    }
    DrawScript::expectMatchReference(cases);
}

// Blenders also composite layers when they are restored, and images drawn pixel for pixel.
TEST(RuntimeBlenderDrawTest, LayersAndImagesBlendThroughBlenders) {
    const json blender = {{"sksl", "half4 main(half4 src, half4 dst) { return half4(src.rgb * dst.a + "
                                   "dst.rgb * (1 - src.a), max(src.a, dst.a)); }"}};
    const json background = {{"call", "drawPaint"},
                             {"paint",
                              {{"shader",
                                {{"kind", "linear"},
                                 {"points", {{0, 0}, {32, 24}}},
                                 {"colors", {"#ff000040", "#00ff00c0", "#0000ffff"}}}}}}};
    std::vector<DrawCase> cases = {
        {"layer",
         {{"width", kWidth},
          {"height", kHeight},
          {"calls",
           {background,
            {{"call", "saveLayer"}, {"blender", blender}},
            {{"call", "drawCircle"},
             {"center", {14, 12}},
             {"radius", 9},
             {"paint", {{"color", "#ffcc0099"}}}},
            {{"call", "drawRect"}, {"rect", {16, 4, 30, 20}}, {"paint", {{"color", "#3300ffcc"}}}},
            {{"call", "restore"}}}}}},
        {"image",
         {{"width", kWidth},
          {"height", kHeight},
          {"calls",
           {background,
            {{"call", "drawImage"},
             {"image", {{"width", 16}, {"height", 12}, {"pattern", "noise-alpha"}}},
             {"x", 8},
             {"y", 6},
             {"paint", {{"blender", blender}}}}}}}},
    };
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

TEST(VerticesDrawTest, VerticesMatchTheReference) {
    const json corners = {{4, 4}, {36, 6}, {34, 36}, {6, 30}};
    const json cornerColors = {"#ff0000ff", "#00ff00ff", "#0000ff80", "#ffffff40"};
    const json strip = {{2, 34}, {8, 4}, {16, 36}, {22, 6}, {30, 34}, {38, 2}};
    const json stripColors = {"#ff0000ff", "#00ff00ff", "#0000ffff", "#ffff00ff", "#00ffffff", "#ff00ffff"};
    const json texCoords = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    const json imageShader = {{"kind", "image"},
                              {"image", {{"width", 16}, {"height", 16}, {"pattern", "ramp"}}},
                              {"sampling", {{"filter", "linear"}}}};
    const json linear = {
        {"kind", "linear"}, {"points", {{0, 0}, {40, 40}}}, {"colors", {"#000000ff", "#ffffffff"}}};
    const json triangles = {{"call", "drawVertices"},
                            {"mode", "triangles"},
                            {"positions", {{3, 3}, {37, 8}, {12, 37}}},
                            {"colors", {"#ff0000ff", "#00ff00ff", "#0000ffff"}}};
    std::vector<DrawCase> cases = {
        {"triangles-colors", {{"width", 40}, {"height", 40}, {"calls", {triangles}}}},
        {"indexed-fan",
         {{"width", 40},
          {"height", 40},
          {"calls",
           {{{"call", "drawVertices"},
             {"mode", "triangles"},
             {"positions", corners},
             {"colors", cornerColors},
             {"indices", {0, 1, 2, 0, 2, 3}}}}}}},
        {"strip-colors",
         {{"width", 40},
          {"height", 40},
          {"calls",
           {{{"call", "drawVertices"}, {"mode", "strip"}, {"positions", strip}, {"colors", stripColors}}}}}},
        {"fan-paint-color",
         {{"width", 40},
          {"height", 40},
          {"calls",
           {{{"call", "drawVertices"},
             {"mode", "fan"},
             {"positions", corners},
             {"paint", {{"color", "#4080c0ff"}}}}}}}},
        {"fan-texcoords",
         {{"width", 40},
          {"height", 40},
          {"calls",
           {{{"call", "drawVertices"},
             {"mode", "fan"},
             {"positions", corners},
             {"texCoords", texCoords},
             {"paint", {{"shader", imageShader}}}}}}}},
        {"strip-shader-positions",
         {{"width", 40},
          {"height", 40},
          {"calls",
           {{{"call", "drawVertices"},
             {"mode", "strip"},
             {"positions", strip},
             {"paint", {{"shader", linear}}}}}}}},
    };
    // Vertex colours against the shader, by each blend mode.
    for (const char* mode : {"modulate", "srcOver", "dst", "src", "multiply", "screen", "dstIn", "plus"})
        cases.push_back({std::string("fan-colors-shader-") + mode,
                         {{"width", 40},
                          {"height", 40},
                          {"background", "#808080ff"},
                          {"calls",
                           {{{"call", "drawVertices"},
                             {"mode", "fan"},
                             {"positions", corners},
                             {"texCoords", texCoords},
                             {"colors", cornerColors},
                             {"blendMode", mode},
                             {"paint", {{"shader", imageShader}, {"alpha", 0.8}}}}}}}});
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

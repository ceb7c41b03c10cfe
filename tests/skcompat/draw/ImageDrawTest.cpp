#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

struct Sampling {
    const char* name;
    json options;
};

const Sampling kSamplings[] = {
    {"nearest", {{"filter", "nearest"}}},
    {"linear", {{"filter", "linear"}}},
    {"mip-nearest", {{"filter", "linear"}, {"mipmap", "nearest"}}},
    {"mip-linear", {{"filter", "linear"}, {"mipmap", "linear"}}},
    {"nearest-mip-linear", {{"filter", "nearest"}, {"mipmap", "linear"}}},
    {"mitchell", {{"cubic", "mitchell"}}},
    {"catmullrom", {{"cubic", "catmullrom"}}},
};

json image(const char* pattern, int size) {
    return {{"width", size}, {"height", size}, {"pattern", pattern}};
}

// The destination starts a quarter pixel in, so no pixel centre maps exactly onto a texel edge
// (where nearest sampling could round either way). The fast constraint lets mipmaps apply; the
// strict one reads the full-size image only, whatever the mipmap mode.
TEST(ImageDrawTest, SamplingAtUpscaleAndDownscaleMatchesTheReference) {
    const struct {
        const char* name;
        int imageSize;
        float scale;
    } scales[] = {{"up3", 12, 3.0f}, {"down0.3", 40, 0.3f}};
    std::vector<DrawCase> cases;
    for (const auto& s : scales)
        for (const char* constraint : {"fast", "strict"})
            for (const char* pattern : {"noise", "noise-alpha", "checker"})
                for (const Sampling& sm : kSamplings) {
                    const float size = s.imageSize * s.scale;
                    const json call = {{"call", "drawImageRect"},
                                       {"image", image(pattern, s.imageSize)},
                                       {"dst", {0.25, 0.25, 0.25 + size, 0.25 + size}},
                                       {"constraint", constraint},
                                       {"sampling", sm.options}};
                    cases.push_back({std::string(s.name) + "-" + constraint + "-" + pattern + "-" + sm.name,
                                     {{"width", 37}, {"height", 37}, {"calls", {call}}}});
                }
    DrawScript::expectMatchReference(cases);
}

// Image shaders repeat the image by each tile mode, separately in x and y, under a rotating
// local matrix (chosen so that no pixel centre maps exactly onto a texel edge).
TEST(ImageDrawTest, ImageShaderTileModesMatchTheReference) {
    const char* const tiles[] = {"clamp", "repeat", "mirror", "decal"};
    std::vector<DrawCase> cases;
    for (const char* tx : tiles)
        for (const char* ty : tiles)
            for (const char* filter : {"nearest", "linear"}) {
                const json shader = {{"kind", "image"},
                                     {"image", image("noise-alpha", 8)},
                                     {"tileX", tx},
                                     {"tileY", ty},
                                     {"sampling", {{"filter", filter}}},
                                     {"localMatrix", {1.6, 0.5, 11.37, -0.4, 1.4, 9.61, 0, 0, 1}}};
                cases.push_back({std::string(tx) + "-" + ty + "-" + filter,
                                 {{"width", 40},
                                  {"height", 40},
                                  {"background", "#406080ff"},
                                  {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", shader}}}}}}}});
            }
    const json cubic = {{"kind", "image"},
                        {"image", image("ramp", 8)},
                        {"tileX", "mirror"},
                        {"tileY", "repeat"},
                        {"sampling", {{"cubic", "catmullrom"}}},
                        {"localMatrix", {2.5, 0, 3, 0, 2.5, 3, 0, 0, 1}}};
    cases.push_back({"cubic-mirror-repeat",
                     {{"width", 40},
                      {"height", 40},
                      {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", cubic}}}}}}}});
    DrawScript::expectMatchReference(cases);
}

// Pixel centres exactly on texel edges: skia's nearest sampling reads the texel before the edge,
// whatever the tile mode.
TEST(ImageDrawTest, NearestSamplingOnTexelEdgesReadsTheTexelBefore) {
    std::vector<DrawCase> cases;
    for (const char* tile : {"clamp", "repeat", "mirror", "decal"})
        for (const auto& [name, m] :
             {std::pair<const char*, json>{"half-pixel", {1, 0, 0.5, 0, 1, 0.5, 0, 0, 1}},
              {"doubled", {2, 0, -3, 0, 2, 5, 0, 0, 1}}}) {
            const json shader = {{"kind", "image"},
                                 {"image", image("noise-alpha", 8)},
                                 {"tileX", tile},
                                 {"tileY", tile},
                                 {"localMatrix", m}};
            cases.push_back({std::string(tile) + "-" + name,
                             {{"width", 24},
                              {"height", 20},
                              {"background", "#406080ff"},
                              {"calls", {{{"call", "drawPaint"}, {"paint", {{"shader", shader}}}}}}}});
        }
    DrawScript::expectMatchReference(cases);
}

// drawImage at whole and fractional offsets, with a paint alpha and blend mode; drawImageRect
// from a subset, where the strict constraint keeps filtering inside the subset and the fast one
// may read the texels around it.
TEST(ImageDrawTest, ImageDrawCallsMatchTheReference) {
    const json linear = {{"filter", "linear"}};
    std::vector<DrawCase> cases = {
        {"whole-offset",
         {{"width", 24},
          {"height", 24},
          {"calls", {{{"call", "drawImage"}, {"image", image("noise-alpha", 16)}, {"x", 3}, {"y", 5}}}}}},
        {"fractional-linear",
         {{"width", 24},
          {"height", 24},
          {"calls",
           {{{"call", "drawImage"},
             {"image", image("noise", 16)},
             {"x", 3.5},
             {"y", 2.25},
             {"sampling", linear}}}}}},
        {"paint-alpha-multiply",
         {{"width", 24},
          {"height", 24},
          {"background", "#ffc080ff"},
          {"calls",
           {{{"call", "drawImage"},
             {"image", image("checker", 16)},
             {"x", 4},
             {"y", 4},
             {"paint", {{"alpha", 0.5}, {"blendMode", "multiply"}}}}}}}},
        {"opaque-image",
         {{"width", 24},
          {"height", 24},
          {"calls",
           {{{"call", "drawImage"},
             {"image", {{"width", 8}, {"height", 8}, {"pattern", "ramp"}, {"alphaType", "opaque"}}},
             {"x", 8},
             {"y", 8}}}}}},
    };
    for (const char* constraint : {"strict", "fast"})
        for (const Sampling& sm : {kSamplings[1], kSamplings[5]})
            cases.push_back({std::string("subset-") + constraint + "-" + sm.name,
                             {{"width", 30},
                              {"height", 30},
                              {"calls",
                               {{{"call", "drawImageRect"},
                                 {"image", image("checker", 16)},
                                 {"src", {3, 3, 11, 9}},
                                 {"dst", {1, 2, 29, 27}},
                                 {"constraint", constraint},
                                 {"sampling", sm.options}}}}}});
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

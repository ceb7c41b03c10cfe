#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

const char* const kBlendModes[] = {
    "clear",    "src",     "dst",        "srcOver",   "dstOver",    "srcIn",     "dstIn",      "srcOut",
    "dstOut",   "srcATop", "dstATop",    "xor",       "plus",       "modulate",  "screen",     "overlay",
    "darken",   "lighten", "colorDodge", "colorBurn", "hardLight",  "softLight", "difference", "exclusion",
    "multiply", "hue",     "saturation", "color",     "luminosity",
};

// Rows of destination colours (varied alpha, transparent included) crossed with columns of source
// colours drawn in the blend mode: every cell is one (src, dst) pair.
const char* const kDstColors[] = {"#00000000", "#ff0000ff", "#00ff0080", "#2040c0ff",
                                  "#ffffff40", "#808080c0", "#ffff00ff", "#10203010"};
const char* const kSrcColors[] = {"#00000000", "#0000ffff", "#ff000080", "#ffffffff",
                                  "#00000080", "#c0a060e0", "#30d0ff40", "#ff00ff20"};
constexpr int kCell = 3;
constexpr int kGrid = 8 * kCell;

json gridCalls(const std::string& mode) {
    json calls = json::array();
    for (int row = 0; row < 8; ++row)
        calls.push_back({{"call", "drawRect"},
                         {"rect", {0, row * kCell, kGrid, (row + 1) * kCell}},
                         {"paint", {{"color", kDstColors[row]}, {"blendMode", "src"}}}});
    for (int col = 0; col < 8; ++col)
        calls.push_back({{"call", "drawRect"},
                         {"rect", {col * kCell, 0, (col + 1) * kCell, kGrid}},
                         {"paint", {{"color", kSrcColors[col]}, {"blendMode", mode}}}});
    return calls;
}

// Each blend mode on every storage the canvas draws into; F16 keeps the blend unrounded until the
// read back, 8888 rounds every draw.
TEST(BlendDrawTest, EveryModeOnAColourGridMatchesTheReference) {
    std::vector<DrawCase> cases;
    for (const char* colorType : {"rgba8888", "bgra8888", "f16"})
        for (const char* mode : kBlendModes)
            cases.push_back({std::string(mode) + "-" + colorType,
                             {{"width", kGrid},
                              {"height", kGrid},
                              {"colorType", colorType},
                              {"calls", gridCalls(mode)}}});
    DrawScript::expectMatchReference(cases);
}

// Destination rows alone, stored exactly: a destination that the reference already rounded
// differently (its 8-bit blending rounds each product) would carry that step through a steep blend.
json rowCalls(int cell) {
    json calls = json::array();
    for (int row = 0; row < 8; ++row)
        calls.push_back({{"call", "drawRect"},
                         {"rect", {0, row * cell, 8 * cell, (row + 1) * cell}},
                         {"paint", {{"color", kDstColors[row]}, {"blendMode", "src"}}}});
    return calls;
}

// The blend mode also applies to anti-aliased coverage (lerp towards the destination), to
// translucent paints, to drawPaint over the whole clip and to drawColor. The triangle is large
// for its point count, which the reference fills with exact-area coverage.
TEST(BlendDrawTest, CoverageAndWholeCanvasDrawsMatchTheReference) {
    constexpr int kCellSize = 6;
    constexpr int kSize = 8 * kCellSize;
    std::vector<DrawCase> cases;
    for (const char* mode :
         {"src", "srcIn", "dstOut", "xor", "plus", "multiply", "overlay", "hue", "clear"}) {
        json calls = rowCalls(kCellSize);
        calls.push_back({{"call", "drawPath"},
                         {"path", {{"svg", "M3 5 L45 12.5 L14.3 44 Z"}}},
                         {"paint", {{"color", "#20a0ffc0"}, {"aa", true}, {"blendMode", mode}}}});
        // Anti-aliased edges: coverage rounds to 8 bits on both sides, a step of 1/255 in
        // coverage times a blend result can add one more.
        cases.push_back({std::string("coverage-") + mode,
                         {{"width", kSize}, {"height", kSize}, {"calls", calls}},
                         2,
                         0,
                         kAntiAliasedEdgeTolerance});
        json whole = rowCalls(kCellSize);
        whole.push_back({{"call", "save"}});
        whole.push_back({{"call", "clipRect"}, {"rect", {0, 8, 32, 40}}});
        whole.push_back({{"call", "drawPaint"}, {"paint", {{"color", "#ff804080"}, {"blendMode", mode}}}});
        whole.push_back({{"call", "restore"}});
        whole.push_back({{"call", "clipRect"}, {"rect", {24, 0, 48, 48}}});
        whole.push_back({{"call", "drawColor"}, {"color", "#0040ff30"}, {"blendMode", mode}});
        cases.push_back(
            {std::string("paint-") + mode, {{"width", kSize}, {"height", kSize}, {"calls", whole}}});
    }
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

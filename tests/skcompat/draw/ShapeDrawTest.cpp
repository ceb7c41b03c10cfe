#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

json drawing(json calls, int size = 40) {
    return {{"width", size}, {"height", size}, {"background", "#ffffffff"}, {"calls", calls}};
}

json paint(bool aa, json extra = json::object()) {
    json p = {{"color", "#1040a0ff"}, {"aa", aa}};
    p.update(extra);
    return p;
}

// Overlapping contours (a self-crossing star inside a reversed square) and curves show every fill
// rule; the inverse rules paint everything outside.
TEST(ShapeDrawTest, FillRulesMatchTheReference) {
    const char* const svg = "M20 1 L31 37 L1 14 L39 14 L9 37 Z M5 5 L5 35 L35 35 L35 5 Z "
                            "M14 20 C14 10 26 10 26 20 C26 30 14 30 14 20 Z";
    std::vector<DrawCase> cases;
    for (const char* fill : {"winding", "evenodd", "inverse-winding", "inverse-evenodd"})
        for (const bool aa : {false, true})
            cases.push_back({std::string(fill) + (aa ? "-aa" : ""),
                             drawing({{{"call", "drawPath"},
                                       {"path", {{"svg", svg}, {"fill", fill}}},
                                       {"paint", paint(aa)}}}),
                             aa ? 2 : 1});
    DrawScript::expectMatchReference(cases);
}

// skia fills the outside of a convex path as the complement of its coverage, and sums (and so snaps)
// every strip of the outside of any other path.
TEST(ShapeDrawTest, InverseFillsMatchTheReference) {
    const struct {
        const char* name;
        const char* svg;
    } shapes[] = {
        {"convex-kite", "M20 1 L31 37 L20 38 L9 37 Z"},
        {"concave-arrow", "M20 1 L31 37 L20 30 L9 37 Z"},
        {"two-kites", "M20 1 L31 37 L20 38 L9 37 Z M20 1 L31 37 L20 38 L9 37 Z"},
        {"convex-oval", "M6 20 C6 8 34 8 34 20 C34 32 6 32 6 20 Z"},
    };
    std::vector<DrawCase> cases;
    for (const auto& shape : shapes)
        cases.push_back({shape.name,
                         drawing({{{"call", "drawPath"},
                                   {"path", {{"svg", shape.svg}, {"fill", "inverse-winding"}}},
                                   {"paint", paint(true)}}}),
                         2});
    DrawScript::expectMatchReference(cases);
}

// Drawings where a pixel or two along a curve still differ from skia by more than 2, and by how much
// at most: segments of the curves that skia steps a little differently, and the stroked inner corners
// of the double rounded rectangle (which skia offsets with one quad each where we sometimes use two).
const std::map<std::string, int> kCurveEdgeRoom = {
    {"drawRRect0-fill", 7},  {"drawOval1-fill", 8},   {"drawCircle2-fill", 4},    {"drawCircle2-stroke", 4},
    {"drawDRRect5-fill", 5}, {"drawRect6-stroke", 4}, {"drawDRRect5-stroke", 30},
};

TEST(ShapeDrawTest, StrokesMatchTheReference) {
    const json zigzag = {{"svg", "M4 30 L12 8 L20 30 L28 6 Q36 20 34 34"}};
    std::vector<DrawCase> cases;
    for (const char* cap : {"butt", "round", "square"})
        for (const char* join : {"miter", "round", "bevel"})
            cases.push_back(
                {std::string(cap) + "-" + join,
                 drawing(
                     {{{"call", "drawPath"},
                       {"path", zigzag},
                       {"paint",
                        paint(true,
                              {{"style", "stroke"}, {"strokeWidth", 4.5}, {"cap", cap}, {"join", join}})}}}),
                 2});
    const json shapes = {
        {{"call", "drawRRect"}, {"rrect", {{"rect", {3, 3, 37, 20}}, {"rx", 6}, {"ry", 4}}}},
        {{"call", "drawOval"}, {"rect", {5.5, 22, 34.5, 38}}},
        {{"call", "drawCircle"}, {"center", {20, 20}}, {"radius", 11.5}},
        {{"call", "drawArc"},
         {"oval", {4, 4, 36, 36}},
         {"startAngle", 20},
         {"sweepAngle", 250},
         {"useCenter", false}},
        {{"call", "drawArc"},
         {"oval", {4, 4, 36, 36}},
         {"startAngle", -30},
         {"sweepAngle", -120},
         {"useCenter", true}},
        {{"call", "drawDRRect"},
         {"outer", {{"rect", {2, 2, 38, 38}}, {"rx", 10}}},
         {"inner", {{"rect", {9, 11, 30, 28}}, {"rx", 4}}}},
        {{"call", "drawRect"}, {"rect", {6.5, 8.25, 33.75, 31.5}}},
        {{"call", "drawLine"}, {"p0", {3, 5}}, {"p1", {35, 33}}},
    };
    for (size_t i = 0; i < shapes.size(); ++i)
        for (const char* style : {"fill", "stroke"}) {
            if (i == shapes.size() - 1 && std::string(style) == "fill")
                continue;
            json call = shapes[i];
            call["paint"] = paint(true, {{"style", style}, {"strokeWidth", 3}, {"join", "round"}});
            const std::string name = call["call"].get<std::string>() + std::to_string(i) + "-" + style;
            const auto room = kCurveEdgeRoom.find(name);
            cases.push_back({name, drawing({call}), 2, 0,
                             room == kCurveEdgeRoom.end() ? kAntiAliasedEdgeTolerance : room->second});
        }
    // A miter limit below the zigzag's joins turns them to bevels.
    cases.push_back(
        {"miter-limit",
         drawing({{{"call", "drawPath"},
                   {"path", zigzag},
                   {"paint", paint(false, {{"style", "stroke"}, {"strokeWidth", 5}, {"miter", 1.5}})}}})});
    DrawScript::expectMatchReference(cases);
}

// Hairlines (width 0) are one pixel wide whatever the transform; points, lines and polygons of
// drawPoints with and without width.
TEST(ShapeDrawTest, HairlinesAndPointsMatchTheReference) {
    const json lines = {{"svg", "M2 2 L38 5 M2 8 L38 30 M6 38 L9 2 M20 20 L20.2 38 M30 30 L31 31 "
                                "M4 36 Q20 10 36 36 M3 20 C15 0 25 40 37 20"}};
    const json pts = {{3.5, 3.5}, {10.2, 30.7}, {20, 20}, {35.5, 8}, {28, 33.3}};
    std::vector<DrawCase> cases;
    for (const bool aa : {false, true}) {
        const std::string suffix = aa ? "-aa" : "";
        const int tolerance = aa ? 2 : 1, edge = aa ? kAntiAliasedEdgeTolerance : 0;
        // Where the anti-aliased line crosses the cubic, one pixel differs by 3.
        cases.push_back(
            {"hairline-path" + suffix,
             drawing({{{"call", "drawPath"}, {"path", lines}, {"paint", paint(aa, {{"style", "stroke"}})}}}),
             tolerance, 0, aa ? 3 : 0});
        cases.push_back({"hairline-scaled" + suffix,
                         drawing({{{"call", "scale"}, {"x", 3}, {"y", 0.5}},
                                  {{"call", "drawCircle"},
                                   {"center", {6, 40}},
                                   {"radius", 5},
                                   {"paint", paint(aa, {{"style", "stroke"}})}}}),
                         tolerance, 0, edge});
        for (const char* mode : {"points", "lines", "polygon"}) {
            cases.push_back({std::string(mode) + "-hairline" + suffix,
                             drawing({{{"call", "drawPoints"},
                                       {"mode", mode},
                                       {"points", pts},
                                       {"paint", paint(aa, {{"style", "stroke"}})}}}),
                             tolerance, 0, edge});
            cases.push_back(
                {std::string(mode) + "-wide-round" + suffix,
                 drawing(
                     {{{"call", "drawPoints"},
                       {"mode", mode},
                       {"points", pts},
                       {"paint", paint(aa, {{"style", "stroke"}, {"strokeWidth", 4}, {"cap", "round"}})}}}),
                 tolerance, 0, edge});
        }
        // Each segment composites on its own, so a translucent hairline is darker where segments overlap.
        cases.push_back({"hairline-translucent" + suffix,
                         drawing({{{"call", "drawPath"},
                                   {"path",
                                    {{"svg", "M2 2.5 L15 2.5 L3 9.5 M2 5.5 L17 5.5 L5 5.5 "
                                             "M20 36 Q38 2 30 38 L22 8"}}},
                                   {"paint", paint(aa, {{"style", "stroke"}, {"color", "#1040a080"}})}}}),
                         tolerance});
        // Under equal scales, points are device squares; aliased ones under a pixel take the pixel holding
        // the point.
        cases.push_back({"points-scaled" + suffix,
                         drawing({{{"call", "scale"}, {"x", 1.1}, {"y", 1.1}},
                                  {{"call", "drawPoints"},
                                   {"mode", "points"},
                                   {"points", pts},
                                   {"paint", paint(aa, {{"style", "stroke"}, {"strokeWidth", 0.8}})}}}),
                         tolerance});
    }
    DrawScript::expectMatchReference(cases);
}

// Coordinates far outside the surface are clipped without overflow; NaN in a shape draws nothing.
// Geometry without area on the device: fills draw nothing, while what reaches beyond the geometry
// (a stroke, a hairline, a blur, an inverse fill) still draws.
TEST(ShapeDrawTest, DrawsWithoutAreaMatchTheReference) {
    const json flat = {{"svg", "M5 20.5 L35 20.5 L12 20.5 Z"}};
    const json stroke = {{"style", "stroke"}, {"strokeWidth", 3}};
    const json blur = {{"maskFilter", {{"style", "normal"}, {"sigma", 2}, {"respectCTM", true}}}};
    const std::vector<std::pair<const char*, json>> draws = {
        {"zero-width-rect", {{"call", "drawRect"}, {"rect", {10.5, 5, 10.5, 35}}, {"paint", paint(true)}}},
        {"zero-height-oval", {{"call", "drawOval"}, {"rect", {5, 20.25, 35, 20.25}}, {"paint", paint(true)}}},
        {"flat-path", {{"call", "drawPath"}, {"path", flat}, {"paint", paint(true)}}},
        {"flat-path-stroked", {{"call", "drawPath"}, {"path", flat}, {"paint", paint(true, stroke)}}},
        {"zero-width-rect-stroked",
         {{"call", "drawRect"}, {"rect", {10.5, 5, 10.5, 35}}, {"paint", paint(true, stroke)}}},
        {"flat-path-hairline",
         {{"call", "drawPath"},
          {"path", flat},
          {"paint", paint(true, {{"style", "stroke"}, {"strokeWidth", 0}})}}},
        {"flat-path-blurred", {{"call", "drawPath"}, {"path", flat}, {"paint", paint(true, blur)}}},
        {"flat-path-inverse",
         {{"call", "drawPath"},
          {"path", {{"svg", "M5 20.5 L35 20.5 L12 20.5 Z"}, {"fill", "inverse-winding"}}},
          {"paint", paint(true)}}},
    };
    std::vector<DrawCase> cases;
    for (const auto& [name, call] : draws) {
        cases.push_back({name, drawing({call}), 1, 0, kAntiAliasedEdgeTolerance});
    }
    const json squash = {{"call", "scale"}, {"x", 1}, {"y", 0}};
    cases.push_back(
        {"squashed-circle",
         drawing({squash,
                  {{"call", "drawCircle"}, {"center", {20, 20}}, {"radius", 9}, {"paint", paint(true)}}})});
    DrawScript::expectMatchReference(cases);
}

TEST(ShapeDrawTest, HugeCoordinatesAndNaNMatchTheReference) {
    const json red = {{"color", "#ff0000ff"}};
    std::vector<DrawCase> cases = {
        {"huge-rect",
         drawing({{{"call", "drawRect"}, {"rect", {-1e9, 10, 1e9, 30}}, {"paint", paint(true)}}})},
        {"huge-triangle",
         drawing({{{"call", "drawPath"},
                   {"path", {{"svg", "M-1e7 -1e7 L1e7 35 L20 1e8 Z"}}},
                   {"paint", paint(true)}}}),
         2},
        // skia chops a curve with control points a million pixels out in single precision, which
        // moves its visible ends by a fraction of a pixel; exact winding there agrees with ours, so the
        // pixels along those two short stretches may differ.
        {"huge-cubic",
         drawing({{{"call", "drawPath"},
                   {"path", {{"svg", "M5.3 5 C1e6 -1e6 -1e6 1e6 35.3 35 Z"}}},
                   {"paint", paint(false)}}}),
         1, 12},
        {"huge-stroke",
         drawing({{{"call", "drawLine"},
                   {"p0", {-3e8, -2e8}},
                   {"p1", {3e8, 2.2e8}},
                   {"paint", paint(true, {{"style", "stroke"}, {"strokeWidth", 6}})}}}),
         2},
        {"huge-scale",
         drawing({{{"call", "scale"}, {"x", 1e6}, {"y", 1e6}},
                  {{"call", "drawCircle"}, {"center", {0, 0}}, {"radius", 1}, {"paint", paint(true)}}})},
    };
    // Hairline curves whose control points lie near the float limit: their subdivision overflows, and
    // skia leaves paths beyond a quarter of the float range undrawn.
    const std::vector<std::pair<const char*, const char*>> extremeCurves = {
        {"extreme-quad-x", "M10 10 Q3e38 20 10 30"},
        {"extreme-quad-y", "M10 10 Q20 3e38 30 10"},
        {"extreme-cubic-x", "M5 5 C3e38 5 -3e38 35 5 35"},
        {"extreme-cubic-y", "M5 5 C5 3e38 35 -3e38 35 5"},
        {"extreme-line", "M10 10 L10.001 3e38"},
        // Within the range skia draws, though its coefficients overflow.
        {"large-cubic-x", "M5 5 C8e37 5 -8e37 35 5 35"},
        {"large-cubic-y", "M5 5 C5 8e37 35 -8e37 35 5"},
    };
    for (const auto& [name, svg] : extremeCurves) {
        for (const bool aa : {false, true}) {
            cases.push_back({std::string(name) + (aa ? "-aa" : ""),
                             drawing({{{"call", "drawPath"},
                                       {"path", {{"svg", svg}}},
                                       {"paint", paint(aa, {{"style", "stroke"}, {"strokeWidth", 0}})}}})});
        }
    }
    const std::vector<DrawCase> nanCases = {
        {"nan-path", drawing({{{"call", "drawPath"},
                               {"path", {{"cmds", {{0, 5, 5}, {1, 35, "nan"}, {1, 20, 35}, {5}}}}},
                               {"paint", red}}})},
        {"nan-rect", drawing({{{"call", "drawRect"}, {"rect", {5, 5, "nan", 30}}, {"paint", red}}})},
        {"nan-matrix", drawing({{{"call", "concat"}, {"matrix", {1, 0, "nan", 0, 1, 0, 0, 0, 1}}},
                                {{"call", "drawRect"}, {"rect", {5, 5, 30, 30}}, {"paint", red}}})},
    };
    cases.insert(cases.end(), nanCases.begin(), nanCases.end());
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test

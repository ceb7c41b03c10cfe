// SkPath against skia itself (CanvasKit through tools/skref): the verbs, points and weights each
// builder produces, bounds, tight bounds, SVG text and point containment. Floats are compared
// within kPathTolerance + kPathRelativeTolerance * |value| (see PathJson.h); verbs exactly.

#include "include/core/SkPath.h"
#include "include/utils/SkParsePath.h"
#include "tests/skcompat/support/PathJson.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

namespace orrery::test {
namespace {

struct BuildCase {
    const char* name;
    const char* desc;
};

const BuildCase kBuildCases[] = {
    {"oval default start", R"({"calls": [["addOval", [0, 0, 40, 20]]]})"},
    {"oval ccw from the left", R"({"calls": [["addOval", [5, 5, 45, 35], true, 3]]})"},
    {"oval cw from the top", R"({"calls": [["addOval", [-10, -3, 7, 12], false, 0]]})"},
    {"oval ccw start index past 4", R"({"calls": [["addOval", [0, 0, 10, 30], true, 6]]})"},
    {"oval after moves", R"({"calls": [["moveTo", 3, 3], ["moveTo", 4, 4], ["addOval", [0, 0, 8, 8]]]})"},
    {"circle", R"({"calls": [["addCircle", 20, 20, 15]]})"},
    {"circle ccw", R"({"calls": [["addCircle", 10.5, 10.25, 5.125, true]]})"},
    {"circle negative radius adds nothing", R"({"calls": [["moveTo", 1, 1], ["addCircle", 5, 5, -1]]})"},
    {"circle of radius zero adds nothing", R"({"calls": [["addCircle", 5, 5, 0]]})"},
    {"oval of zero width", R"({"calls": [["addOval", [5, 5, 5, 9]]]})"},
    {"unsorted rect and oval", R"({"calls": [["addRect", [10, 10, 0, 0]], ["addOval", [10, 10, 0, 0]]]})"},
    {"rect cw", R"({"calls": [["addRect", [1, 2, 30, 40]]]})"},
    {"rect ccw after a segment",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 5, 5], ["addRect", [1, 2, 30, 40], true]]})"},
    {"rrect uniform", R"({"calls": [["addRRect", [0, 0, 40, 30, 5, 5, 5, 5, 5, 5, 5, 5]]]})"},
    {"rrect uniform ccw", R"({"calls": [["addRRect", [0, 0, 40, 30, 5, 5, 5, 5, 5, 5, 5, 5], true]]})"},
    {"rrect complex", R"({"calls": [["addRRect", [0, 0, 50, 40, 10, 5, 2, 3, 0, 0, 15, 20]]]})"},
    {"rrect complex ccw", R"({"calls": [["addRRect", [0, 0, 50, 40, 10, 5, 2, 3, 0, 0, 15, 20], true]]})"},
    {"rrect radii scaled down",
     R"({"calls": [["addRRect", [0, 0, 20, 20, 15, 15, 15, 15, 15, 15, 15, 15]]]})"},
    {"rrect without radii is a rect", R"({"calls": [["addRRect", [0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0]]]})"},
    {"rrect all round is an oval",
     R"({"calls": [["addRRect", [0, 0, 20, 10, 10, 5, 10, 5, 10, 5, 10, 5], true]]})"},
    {"arc", R"({"calls": [["addArc", [0, 0, 40, 40], 30, 120]]})"},
    {"arc backwards", R"({"calls": [["addArc", [0, 0, 40, 20], -45, -300]]})"},
    {"arc full circle from 0 is an oval", R"({"calls": [["addArc", [0, 0, 40, 40], 0, 360]]})"},
    {"arc full circle backwards from 90", R"({"calls": [["addArc", [0, 0, 40, 40], 90, -360]]})"},
    {"arc full circle from 10", R"({"calls": [["addArc", [0, 0, 40, 40], 10, 400]]})"},
    {"arc just under a full circle", R"({"calls": [["addArc", [0, 0, 40, 40], 0, 359.5]]})"},
    {"arc tiny sweep", R"({"calls": [["addArc", [0, 0, 40, 40], 0, 0.001]]})"},
    {"arc tiny sweep on a huge oval", R"({"calls": [["addArc", [-1e6, -1e6, 1e6, 1e6], 30, 1e-5]]})"},
    {"arc large start angle", R"({"calls": [["addArc", [0, 0, 40, 40], 1000, 50]]})"},
    {"arc on an empty oval adds nothing", R"({"calls": [["addArc", [0, 0, 0, 10], 0, 90]]})"},
    {"arc to oval with a line",
     R"({"calls": [["moveTo", 0, 0], ["arcToOval", [10, 10, 30, 30], 0, 90, false]]})"},
    {"arc to oval with a move",
     R"({"calls": [["moveTo", 0, 0], ["arcToOval", [10, 10, 30, 30], 180, -90, true]]})"},
    {"arcs joined without lines",
     R"({"calls": [["arcToOval", [0, 0, 20, 20], 0, 90, false], ["arcToOval", [0, 0, 20, 20], 90, 90, false]]})"},
    {"arc to oval lone point",
     R"({"calls": [["moveTo", 1, 1], ["arcToOval", [0, 0, 20, 10], 0, 0, false]]})"},
    {"arc to oval of zero size",
     R"({"calls": [["moveTo", 1, 1], ["arcToOval", [5, 5, 5, 5], 20, 90, false]]})"},
    {"tangent arc", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 50, 0, 50, 50, 20]]})"},
    {"tangent arc acute", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 40, 10, 0, 20, 5]]})"},
    {"tangent arc radius zero", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 50, 0, 50, 50, 0]]})"},
    {"tangent arc collinear", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 10, 0, 20, 0, 5]]})"},
    {"tangent arc from the corner", R"({"calls": [["moveTo", 10, 0], ["arcToTangent", 10, 0, 20, 5, 5]]})"},
    {"tangent arc on an empty path", R"({"calls": [["arcToTangent", 10, 10, 20, 0, 4]]})"},
    {"tangent arc back to the start", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 10, 0, 0, 0, 3]]})"},
    {"tangent arc huge radius", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 10, 0, 10, 10, 1e6]]})"},
    {"tangent arc negative radius", R"({"calls": [["moveTo", 0, 0], ["arcToTangent", 10, 0, 10, 10, -5]]})"},
    {"svg arc negative radii rotated",
     R"({"calls": [["moveTo", 0, 0], ["arcToRotated", -10, -5, 90, false, true, 20, 10]]})"},
    {"full sweep arc to oval on an empty path",
     R"({"calls": [["arcToOval", [0, 0, 10, 10], 30, 360, false]]})"},
    {"full sweep arc to oval after a line",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 4, 4], ["arcToOval", [0, 0, 40, 20], 270, 360, false]]})"},
    {"rrect with one zero radius axis is square there",
     R"({"calls": [["addRRect", [0, 0, 10, 10, 5, 0, 5, 5, 5, 5, 5, 5]]]})"},
    {"svg arc small cw",
     R"({"calls": [["moveTo", 10, 10], ["arcToRotated", 20, 10, 0, true, false, 40, 20]]})"},
    {"svg arc large ccw rotated",
     R"({"calls": [["moveTo", 10, 10], ["arcToRotated", 20, 10, 30, false, true, 40, 20]]})"},
    {"svg arc small ccw",
     R"({"calls": [["moveTo", 0, 0], ["arcToRotated", 15, 25, -60, true, true, 10, 30]]})"},
    {"svg arc radii too small",
     R"({"calls": [["moveTo", 0, 0], ["arcToRotated", 1, 2, 0, false, false, 50, 10]]})"},
    {"svg arc zero radius",
     R"({"calls": [["moveTo", 0, 0], ["arcToRotated", 0, 5, 0, true, false, 10, 10]]})"},
    {"svg arc to the same point",
     R"({"calls": [["moveTo", 3, 4], ["arcToRotated", 5, 5, 0, true, false, 3, 4]]})"},
    {"svg arc integer quarter",
     R"({"calls": [["moveTo", 10, 0], ["arcToRotated", 10, 10, 0, true, false, 0, 10]]})"},
    {"svg arc half circle",
     R"({"calls": [["moveTo", 0, 0], ["arcToRotated", 10, 10, 0, true, false, 20, 0]]})"},
    {"relative svg arc", R"({"calls": [["moveTo", 5, 5], ["rArcTo", 8, 4, 10, false, false, 10, -3]]})"},
    {"relative verbs",
     R"({"calls": [["moveTo", 1, 2], ["rLineTo", 3, 4], ["rQuadTo", 1, 1, 2, 0], ["rConicTo", 2, 2, 4, 0, 0.5], ["rCubicTo", 1, 2, 3, 4, 5, 6], ["close"], ["rMoveTo", 10, 10], ["rLineTo", 1, 0]]})"},
    {"segment after close starts at the contour start",
     R"({"calls": [["moveTo", 5, 5], ["lineTo", 10, 5], ["lineTo", 10, 10], ["close"], ["lineTo", 0, 20]]})"},
    {"segment without move starts at the origin",
     R"({"calls": [["lineTo", 7, 8], ["quadTo", 9, 9, 10, 0]]})"},
    {"conic weights",
     R"({"calls": [["moveTo", 0, 0], ["conicTo", 10, 0, 10, 10, 1], ["conicTo", 10, 20, 0, 20, 0], ["conicTo", -10, 20, -10, 10, -2], ["conicTo", -10, 0, 0, 0, 3.5]]})"},
    {"cubic", R"({"calls": [["moveTo", 0, 0], ["cubicTo", 40, -20, -10, 40, 30, 30]]})"},
    {"trailing moves",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 1, 1], ["moveTo", 50, 60], ["moveTo", -5, 7]]})"},
    {"double close",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 1, 1], ["lineTo", 0, 2], ["close"], ["close"]]})"},
    {"open polygon", R"({"calls": [["addPoly", [[0, 0], [10, 5], [3, 9]], false]]})"},
    {"closed polygon then line",
     R"({"calls": [["addPoly", [[0, 0], [10, 5], [3, 9]], true], ["lineTo", 4, 4]]})"},
    {"single point polygon", R"({"calls": [["addPoly", [[2, 3]], true]]})"},
    {"add path to empty", R"({"calls": [["addPath", {"calls": [["addCircle", 5, 5, 5]]}]]})"},
    {"add path with matrix",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 1, 0], ["addPath", {"calls": [["addRRect", [0, 0, 20, 10, 3, 3, 3, 3, 3, 3, 3, 3]], ["moveTo", 1, 1], ["cubicTo", 2, 3, 4, 5, 6, 1]]}, [0.5, 0.8, 10, -0.7, 1.2, 20, 0, 0, 1]]]})"},
    {"extend open contour",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 10, 0], ["addPath", {"calls": [["moveTo", 10, 5], ["lineTo", 20, 5], ["quadTo", 25, 10, 20, 15]]}, null, true]]})"},
    {"extend closed contour",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 10, 0], ["lineTo", 5, 5], ["close"], ["addPath", {"calls": [["moveTo", 10, 5], ["lineTo", 20, 5]]}, null, true]]})"},
    {"extend from the same point",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 10, 0], ["addPath", {"calls": [["moveTo", 10, 0], ["lineTo", 20, 5]]}, null, true]]})"},
    {"add path with perspective",
     R"({"calls": [["moveTo", 0, 0], ["addPath", {"calls": [["moveTo", 1, 1], ["quadTo", 5, 0, 9, 9]]}, [1, 0, 0, 0, 1, 0, 0.01, 0.02, 1]]]})"},
    {"affine transform",
     R"({"calls": [["addOval", [0, 0, 20, 10]], ["moveTo", 0, 0], ["cubicTo", 1, 5, 7, 3, 9, 9], ["transform", [0.8, -0.6, 5, 0.6, 0.8, -3, 0, 0, 1]]]})"},
    {"perspective transform",
     R"({"calls": [["addRect", [0, 0, 10, 10]], ["moveTo", 20, 0], ["quadTo", 30, 0, 30, 10], ["conicTo", 30, 20, 20, 20, 0.5], ["cubicTo", 10, 20, 10, 10, 20, 0], ["transform", [1, 0.2, 0, 0.1, 1, 0, 0.002, 0.004, 1]]]})"},
    {"perspective transform of an oval",
     R"({"calls": [["addOval", [-10, -10, 10, 10]], ["transform", [2, 0, 30, 0, 2, 30, 0.01, 0, 1]]]})"},
    {"perspective behind the eye",
     R"({"calls": [["addRect", [10, 10, 20, 20]], ["transform", [1, 0, 0, 0, 1, 0, -0.2, 0, 1]]]})"},
    {"perspective cutting a polygon",
     R"({"calls": [["addPoly", [[-50, -50], [50, -50], [50, 50], [-50, 50]], true], ["transform", [1, 0, 0, 0, 1, 0, 0.02, 0, 1]]]})"},
    {"perspective cutting an open polyline",
     R"({"calls": [["addPoly", [[-80, 0], [0, 30], [10, -60], [-90, 10]], false], ["transform", [2, 0.5, 10, 0, 1, 0, 0.01, 0.01, 1]]]})"},
    {"perspective cutting curves",
     R"({"calls": [["addOval", [-60, -30, 40, 30]], ["moveTo", -70, 40], ["quadTo", 0, -40, 60, 40], ["cubicTo", 0, 90, -90, -90, -70, 40], ["transform", [1, 0, 0, 0, 1, 0, 0.02, 0, 1]]]})"},
    {"perspective of contours back at their start before closing",
     R"({"calls": [["moveTo", 0, 0], ["lineTo", 10, 0], ["lineTo", 10, 10], ["lineTo", 0, 0], ["close"], ["moveTo", 20, 0], ["quadTo", 30, 5, 25, 10], ["cubicTo", 20, 12, 15, 5, 20, 0], ["close"], ["moveTo", 5, 20], ["close"], ["transform", [1, 0.1, 3, 0.2, 1, -2, 0.004, 0.006, 1]]]})"},
    {"perspective cutting a conic along y",
     R"({"calls": [["moveTo", 0, -50], ["conicTo", 40, 0, 0, 50, 3], ["close"], ["transform", [1, 0, 5, 0, 1, 0, 0, 0.03, 1]]]})"},
    {"offset", R"({"calls": [["addCircle", 0, 0, 3], ["offset", 2.5, -7]]})"},
};

const char* const kSvgCases[] = {
    "M10 10 h 20 v 20 h -20 z",
    "m1 2 3 4 5 6",
    "M0 0 C 10 0 20 10 20 20 S 30 40 40 40 s 5 5 10 0",
    "M0,0Q10,0 10,10T20,20t10,10",
    "M0 0 L 10 10 T 20 0 S 30 10 40 0",
    "M10 10 A 5 5 0 0 1 20 20",
    "M10 10a5 5 0 1 0 10 10",
    "M0 0 a5,5 30 1,1 10,0",
    "M0 0a5 5 0 0010 0",
    "M 1e1 .5-.5.5",
    "M0 0 L10 0 L10 10 Z L 20 20",
    "M0 0 10 10 20 0z m5 5 l2 2",
    "M5 5 L 9 9 z m 1 1 v 3 H 2 V 0",
    "  M 3 , 4  L 5 , 6  ",
    "M0 0 Z Z M1 1",
    "M.5.5l1e1-2e0",
    "M 0 0 Q 1 1 2 2 z q 1 1 2 2 t 3 3",
    "M0 0 T 5 5 S 1 1 9 9",
    "M1 1 H 10 V 10 h-5 v-5 Z",
    "",
};

const char* const kInvalidSvgCases[] = {
    "M0 0 L", "X 1 2", "M 3 , 4 , L 5 , 6", "10 10", "M0 0 Z 5 5", "M0 0 A 5 5 0 2 0 10 10", "M0 0 L 1 2 3",
};

TEST(SkPathReference, BuildersMatch) {
    nlohmann::json queries = nlohmann::json::array();
    for (const auto& c : kBuildCases)
        queries.push_back({{"op", "path.build"}, {"path", nlohmann::json::parse(c.desc)}});
    for (const char* svg : kSvgCases)
        queries.push_back({{"op", "path.build"}, {"path", {{"svg", svg}}}});
    const nlohmann::json results = skref(queries);
    ASSERT_EQ(results.size(), queries.size());
    for (size_t i = 0; i < results.size(); ++i) {
        const nlohmann::json& desc = queries[i]["path"];
        SCOPED_TRACE(desc.dump());
        const nlohmann::json& expected = results[i];
        if (!expected.contains("cmds")) {
            ADD_FAILURE() << expected.dump();
            continue;
        }
        const SkPath path = pathFromDesc(desc);
        EXPECT_TRUE(cmdsNear(pathToCmds(path), expected["cmds"]));
        EXPECT_EQ(fillTypeName(path.getFillType()), expected["fill"].get<std::string>());
        EXPECT_TRUE(rectNear(path.getBounds(), expected["bounds"]));
        EXPECT_TRUE(rectNear(path.computeTightBounds(), expected["tight"]));
        EXPECT_TRUE(svgNear(SkParsePath::ToSVGString(path).c_str(), expected["svg"].get<std::string>()));
        EXPECT_EQ(path.isEmpty(), expected["empty"].get<bool>());
        EXPECT_EQ(path.countPoints(), expected["points"].get<int>());
    }
}

// The SVG text itself is skia's, digit for digit (eight significant digits, so large and
// finely placed coordinates keep their precision).
TEST(SkPathReference, SvgTextMatchesExactly) {
    const char* const paths[] = {
        R"({"cmds": [[0, 0.1, 1e-7], [1, 123456.789, -0.000123], [2, 0.3333333, 0.6666667, 1e10, 5], [5]]})",
        R"({"cmds": [[0, -0.0, 1e-5], [4, 1.5, 2.25, -3.125, 4, 16777217, 123456789], [1, 1.5e-9, -2.5e30]]})",
        R"({"cmds": [[0, 7, 8], [1, 3.14159265, 2.71828183], [1, 1024.0625, 99999.99]]})",
    };
    nlohmann::json queries = nlohmann::json::array();
    for (const char* path : paths)
        queries.push_back({{"op", "path.build"}, {"path", nlohmann::json::parse(path)}});
    const nlohmann::json results = skref(queries);
    ASSERT_EQ(results.size(), queries.size());
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        ASSERT_TRUE(results[i].contains("svg")) << results[i].dump();
        const SkPath path = pathFromDesc(queries[i]["path"]);
        EXPECT_EQ(SkParsePath::ToSVGString(path).c_str(), results[i]["svg"].get<std::string>());
    }
}

TEST(SkPathReference, InvalidSvgIsRejected) {
    nlohmann::json queries = nlohmann::json::array();
    for (const char* svg : kInvalidSvgCases)
        queries.push_back({{"op", "path.build"}, {"path", {{"svg", svg}}}});
    const nlohmann::json results = skref(queries);
    ASSERT_EQ(results.size(), queries.size());
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(kInvalidSvgCases[i]);
        EXPECT_TRUE(results[i].value("invalid", false)) << results[i].dump();
        SkPath path;
        path.lineTo(1, 1);
        const SkPath before = path;
        EXPECT_FALSE(SkParsePath::FromSVGString(kInvalidSvgCases[i], &path));
        EXPECT_EQ(path, before);
    }
}

// Curved outlines, self-intersections and shared edges, probed on a grid that also hits the
// outlines' extreme points exactly.
const char* const kContainsPaths[] = {
    R"({"calls": [["addOval", [0, 0, 40, 20]]]})",
    R"({"calls": [["addRRect", [0, 0, 40, 40, 10, 10, 5, 5, 20, 10, 0, 0]]]})",
    R"({"calls": [["addCircle", 15, 20, 12.5], ["addCircle", 25, 20, 12.5, true], ["addCircle", 20, 15, 5]]})",
    R"({"calls": [["moveTo", 0, 20], ["cubicTo", 40, -20, 40, 60, 0, 20], ["moveTo", 40, 20], ["cubicTo", 0, -20, 0, 60, 40, 20]]})",
    R"({"calls": [["moveTo", 0, 0], ["quadTo", 40, 10, 20, 40], ["quadTo", 0, 30, 30, 10], ["conicTo", 40, 0, 10, 5, 3], ["close"]]})",
    R"({"calls": [["addRect", [0, 0, 20, 20]], ["addRect", [20, 0, 40, 20], true], ["addRect", [10, 10, 30, 30]]]})",
    R"({"calls": [["moveTo", 5, 5], ["lineTo", 35, 5], ["lineTo", 5, 35]]})",
};

TEST(SkPathReference, ContainsMatches) {
    nlohmann::json points = nlohmann::json::array();
    for (int iy = 0; iy <= 20; ++iy) {
        for (int ix = 0; ix <= 20; ++ix)
            points.push_back({-5 + 2.5 * ix, -5 + 2.5 * iy});
    }
    const char* const fills[] = {"winding", "evenodd", "inverse-winding", "inverse-evenodd"};
    nlohmann::json queries = nlohmann::json::array();
    for (const char* path : kContainsPaths) {
        for (const char* fill : fills) {
            nlohmann::json desc = nlohmann::json::parse(path);
            desc["fill"] = fill;
            queries.push_back({{"op", "path.build"}, {"path", desc}, {"points", points}});
        }
    }
    const nlohmann::json results = skref(queries);
    ASSERT_EQ(results.size(), queries.size());
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(queries[i]["path"].dump());
        const SkPath path = pathFromDesc(queries[i]["path"]);
        if (!results[i].contains("contains")) {
            ADD_FAILURE() << results[i].dump();
            continue;
        }
        const nlohmann::json& expected = results[i]["contains"];
        for (size_t p = 0; p < points.size(); ++p) {
            const float x = points[p][0].get<float>();
            const float y = points[p][1].get<float>();
            EXPECT_EQ(path.contains(x, y), expected[p].get<bool>()) << "at " << x << ", " << y;
        }
    }
}

} // namespace
} // namespace orrery::test

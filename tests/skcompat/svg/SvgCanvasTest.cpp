#include "tests/skcompat/codec/CodecTestSupport.h"
#include "tests/skcompat/support/DrawScript.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"
#include "include/core/SkPaint.h"
#include "include/core/SkStream.h"
#include "include/svg/SkSVGCanvas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

std::string svgOf(const json& drawing, uint32_t flags = 0) {
    SkDynamicMemoryWStream stream;
    {
        std::unique_ptr<SkCanvas> canvas = SkSVGCanvas::Make(
            SkRect::MakeWH(drawing.at("width").get<float>(), drawing.at("height").get<float>()), &stream,
            flags);
        DrawScript::replay(canvas.get(), drawing.at("calls"));
    }
    sk_sp<SkData> data = stream.detachAsData();
    return std::string(static_cast<const char*>(data->data()), data->size());
}

// The SVG rasterised by rsvg-convert, premultiplied RGBA.
RgbaImage rasterise(const std::string& svg, const std::string& name) {
    namespace fs = std::filesystem;
    // A folder of its own: suites of other checkouts may rasterise the same names at the same time.
    const orrery::test::TempDir folder;
    const fs::path in = folder.path() / (name + ".svg");
    const fs::path out = folder.path() / (name + ".png");
    std::ofstream(in) << svg;
    const std::string command = "rsvg-convert -f png -o '" + out.string() + "' '" + in.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "rsvg-convert failed on " << in << " (is librsvg2-bin installed?)";
    const DecodedPixels decoded = decodeWithSkCompat(SkData::MakeFromFileName(out.c_str()));
    return {decoded.width, decoded.height, decoded.rgba};
}

json drawing(json calls) {
    return {{"width", 64}, {"height", 48}, {"background", "#00000000"}, {"calls", std::move(calls)}};
}

// Every drawing, written as SVG and rasterised by rsvg, against the same drawing rasterised by us:
// the two renderers anti-alias edges differently, so edges get room; interiors must agree.
TEST(SvgCanvasTest, RasterisedSvgMatchesTheRasterDrawing) {
    const json gradient = {{"kind", "linear"},
                           {"points", {{8, 0}, {56, 0}}},
                           {"colors", {"#ff0000ff", "#0000ff80", "#00ff00ff"}},
                           {"positions", {0, 0.3, 1}}};
    const json radial = {{"kind", "radial"},
                         {"center", {32, 24}},
                         {"radius", 20},
                         {"colors", {"#ffffffff", "#203040ff"}},
                         {"tileMode", "mirror"}};
    const json blur = {{"kind", "blur"}, {"sigmaX", 2}, {"sigmaY", 2}};
    const std::vector<DrawCase> cases = {
        {"fills",
         drawing({{{"call", "drawRect"}, {"rect", {4, 4, 30, 20}}, {"paint", {{"color", "#3366ccff"}}}},
                  {{"call", "drawCircle"},
                   {"center", {40, 28}},
                   {"radius", 14},
                   {"paint", {{"color", "#cc330080"}, {"aa", true}}}},
                  {{"call", "drawPath"},
                   {"path", {{"svg", "M4 44 L20 26 L36 44 Z M12 40 L20 32 L28 40 Z"}, {"fill", "evenodd"}}},
                   {"paint", {{"color", "#208020ff"}, {"aa", true}}}}})},
        {"strokes", drawing({{{"call", "drawPath"},
                              {"path", {{"svg", "M6 40 L20 8 L34 40 L48 8"}}},
                              {"paint",
                               {{"style", "stroke"},
                                {"strokeWidth", 5},
                                {"join", "round"},
                                {"cap", "square"},
                                {"color", "#000000ff"},
                                {"aa", true}}}},
                             {{"call", "drawLine"},
                              {"p0", {4, 44.5}},
                              {"p1", {60, 44.5}},
                              {"paint", {{"strokeWidth", 0}, {"color", "#ff0000ff"}}}}})},
        {"gradients",
         drawing({{{"call", "drawRect"}, {"rect", {0, 0, 64, 24}}, {"paint", {{"shader", gradient}}}},
                  {{"call", "drawRect"}, {"rect", {0, 24, 64, 48}}, {"paint", {{"shader", radial}}}}})},
        {"transforms-and-clips",
         drawing(
             {{{"call", "translate"}, {"x", 32}, {"y", 24}},
              {{"call", "rotate"}, {"degrees", 30}},
              {{"call", "clipRect"}, {"rect", {-20, -14, 20, 14}}, {"aa", true}},
              {{"call", "clipPath"}, {"path", {{"svg", "M-6 -6 L6 -6 L6 6 L-6 6 Z"}}}, {"op", "difference"}},
              {{"call", "drawPaint"}, {"paint", {{"color", "#ff8800ff"}}}}})},
        {"alpha-layer",
         drawing({{{"call", "saveLayer"}, {"alpha", 0.5}},
                  {{"call", "drawRect"}, {"rect", {4, 4, 40, 40}}, {"paint", {{"color", "#0000ffff"}}}},
                  {{"call", "drawRect"}, {"rect", {24, 8, 60, 44}}, {"paint", {{"color", "#ff0000ff"}}}},
                  {{"call", "restore"}}})},
        {"image", drawing({{{"call", "drawImage"},
                            {"image", {{"width", 16}, {"height", 12}, {"pattern", "noise-alpha"}}},
                            {"x", 8},
                            {"y", 6}},
                           {{"call", "drawImageRect"},
                            {"image", {{"width", 16}, {"height", 12}, {"pattern", "checker"}}},
                            {"src", {4, 0, 12, 12}},
                            {"dst", {32, 8, 48, 32}}}})},
        // SVG draws these as embedded pixels.
        {"blurred-layer",
         drawing({{{"call", "saveLayer"}, {"imageFilter", blur}},
                  {{"call", "drawRect"}, {"rect", {10, 10, 40, 30}}, {"paint", {{"color", "#804020ff"}}}},
                  {{"call", "restore"}}})},
        {"mask-filter", drawing({{{"call", "drawRect"},
                                  {"rect", {10, 10, 50, 36}},
                                  {"paint", {{"color", "#2020ffff"}, {"maskFilter", {{"sigma", 3}}}}}}})},
        {"colour-filter",
         drawing({{{"call", "clipRect"}, {"rect", {0, 0, 40, 48}}},
                  {{"call", "drawRect"},
                   {"rect", {4, 4, 60, 44}},
                   {"paint", {{"color", "#20c040ff"}, {"colorFilter", {{"kind", "luma"}}}}}}})},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage raster = DrawScript::draw(c.query);
        const RgbaImage svg = rasterise(svgOf(c.query), c.name);
        DrawCase allowance = c;
        allowance.tolerance = 3;
        allowance.edgeTolerance = 160;
        EXPECT_TRUE(DrawScript::matches(svg, raster, allowance));
    }
}

TEST(SvgCanvasTest, DocumentHasTheBoundsAsSizeAndPathsAsSkiaWritesThem) {
    const std::string svg = svgOf({{"width", 30},
                                   {"height", 20},
                                   {"calls",
                                    {{{"call", "drawPath"},
                                      {"path", {{"svg", "M1 2 L10 2 L10 8 Z"}}},
                                      {"paint", {{"color", "#ff0000ff"}}}}}}});
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"30\" height=\"20\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("d=\"M1 2L10 2L10 8L1 2Z\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"rgb(255,0,0)\""), std::string::npos) << svg;
    EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
    const std::string compact =
        svgOf({{"width", 30}, {"height", 20}, {"calls", json::array()}}, SkSVGCanvas::kNoPrettyXML_Flag);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_EQ(SkSVGCanvas::Make(SkRect::MakeWH(4, 4), nullptr), nullptr);
}

// Layers left open when the canvas goes away still close: the document stays well formed.
TEST(SvgCanvasTest, OpenLayersCloseWithTheCanvas) {
    const std::string svg =
        svgOf(drawing({{{"call", "saveLayer"}, {"alpha", 0.5}},
                       {{"call", "clipRect"}, {"rect", {1, 1, 20, 20}}},
                       {{"call", "drawRect"}, {"rect", {0, 0, 10, 10}}},
                       {{"call", "saveLayer"}, {"imageFilter", {{"kind", "offset"}, {"dx", 2}, {"dy", 1}}}},
                       {{"call", "drawRect"}, {"rect", {2, 2, 8, 8}}}}));
    const RgbaImage image = rasterise(svg, "open-layers");
    EXPECT_EQ(image.width, 64);
}

} // namespace
} // namespace orrery::test

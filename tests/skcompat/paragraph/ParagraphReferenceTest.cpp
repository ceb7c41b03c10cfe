// Paragraph layout checked against skia's paragraph module (CanvasKit): line breaks, glyphs,
// clusters and direction exactly; positions, widths and metrics within 0.001 at size 20.
#include "include/core/SkFontMgr.h"
#include "include/core/SkTypeface.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/ParagraphBuilder.h"
#include "modules/skparagraph/include/ParagraphImpl.h"
#include "modules/skparagraph/include/TypefaceFontProvider.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace tl = skia::textlayout;

constexpr double kTolerance = 0.001;

struct Font {
    const char* file;
    const char* family;
};

const Font kLato{"/usr/share/fonts/truetype/lato/Lato-Regular.ttf", "Lato"};
const Font kDejaVu{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans"};
const Font kDroid{"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", "Droid Sans Fallback"};
const Font kInter{"/usr/share/fonts/truetype/inter-vf/Inter.var.ttf", "Inter"};

struct Case {
    const char* name;
    std::string text;
    std::optional<float> width;
    tl::TextAlign align;
    // Our paragraph names one family and finds the others through fallback; the reference is
    // given the fonts that fallback finds as further families.
    std::vector<Font> fonts;
    float letterSpacing;
    float wordSpacing;
    std::optional<float> weightAxis;
};

Case make(const char* name, std::string text, std::optional<float> width, tl::TextAlign align,
          std::vector<Font> fonts, float letterSpacing = 0, float wordSpacing = 0,
          std::optional<float> weightAxis = std::nullopt) {
    return {name, std::move(text), width, align, std::move(fonts), letterSpacing, wordSpacing, weightAxis};
}

const char* alignName(tl::TextAlign align) {
    switch (align) {
    case tl::TextAlign::kLeft:
        return "left";
    case tl::TextAlign::kRight:
        return "right";
    case tl::TextAlign::kCenter:
        return "center";
    }
    return "left";
}

json referenceQuery(const Case& c) {
    json fonts = json::array();
    json families = json::array();
    for (const Font& font : c.fonts) {
        fonts.push_back({font.file, font.family});
        families.push_back(font.family);
    }
    json style = {{"families", families}, {"size", 20}};
    if (c.letterSpacing != 0) {
        style["letterSpacing"] = c.letterSpacing;
    }
    if (c.wordSpacing != 0) {
        style["wordSpacing"] = c.wordSpacing;
    }
    if (c.weightAxis) {
        style["variations"] = json::array({json::array({"wght", *c.weightAxis})});
    }
    return {
        {"op", "paragraph.layout"},    {"fonts", fonts}, {"width", c.width ? json(*c.width) : json(nullptr)},
        {"align", alignName(c.align)}, {"style", style}, {"runs", json::array({{{"text", c.text}}})}};
}

std::unique_ptr<tl::Paragraph> layOut(const Case& c) {
    auto provider = sk_make_sp<tl::TypefaceFontProvider>();
    provider->registerTypeface(SkTypeface::MakeFromFile(c.fonts.front().file),
                               SkString(c.fonts.front().family));
    auto collection = sk_make_sp<tl::FontCollection>();
    collection->setAssetFontManager(provider);
    collection->setDefaultFontManager(SkFontMgr::RefDefault());

    tl::TextStyle style;
    style.setFontFamilies({SkString(c.fonts.front().family)});
    style.setFontSize(20);
    style.setLetterSpacing(c.letterSpacing);
    style.setWordSpacing(c.wordSpacing);
    if (c.weightAxis) {
        const SkFontArguments::VariationPosition::Coordinate weight{SkSetFourByteTag('w', 'g', 'h', 't'),
                                                                    *c.weightAxis};
        style.setFontArguments(SkFontArguments().setVariationDesignPosition({&weight, 1}));
    }
    tl::ParagraphStyle paragraphStyle;
    paragraphStyle.setTextStyle(style);
    paragraphStyle.setTextAlign(c.align);
    auto builder = tl::ParagraphBuilder::make(paragraphStyle, collection);
    builder->addText(c.text.data(), c.text.size());
    auto paragraph = builder->Build();
    paragraph->layout(c.width ? *c.width : std::numeric_limits<float>::infinity());
    return paragraph;
}

// The glyph runs of a line as the reference lists them: trailing white space left out.
json ourRuns(tl::TextLine& line) {
    json runs = json::array();
    line.iterateThroughVisualRuns(
        false, [&](const tl::Run* run, SkScalar runOffset, tl::TextRange textRange, SkScalar* width) {
            *width = line.iterateThroughSingleRunByStyles(
                tl::TextLine::GlyphCluster, run, runOffset, textRange, tl::StyleType::kForeground,
                [&](tl::TextRange, const tl::TextStyle&, const tl::TextLine::ClipContext& context) {
                    std::vector<SkGlyphID> glyphs(context.size);
                    std::vector<SkPoint> positions(context.size);
                    run->copyTo(glyphs.data(), positions.data(), context.pos, context.size);
                    const SkVector offset = line.visualOffset(context);
                    json out = {{"glyphs", glyphs},
                                {"x", json::array()},
                                {"y", json::array()},
                                {"clusters", json::array()}};
                    for (size_t i = 0; i < context.size; ++i) {
                        out["x"].push_back(positions[i].fX + offset.fX);
                        // The reference paints at the whole-pixel baseline.
                        out["y"].push_back(line.offset().fY + std::floor(line.baseline() + 0.5f) +
                                           positions[i].fY);
                        out["clusters"].push_back(run->globalClusterIndex(context.pos + i));
                    }
                    out["ltr"] = run->leftToRight();
                    runs.push_back(out);
                });
            return true;
        });
    return runs;
}

TEST(ParagraphReference, LinesGlyphsAndPositionsMatchSkia) {
    const std::vector<Case> cases = {
        make("latin wrapped left", "The quick brown fox jumps over the lazy dog", 150, tl::TextAlign::kLeft,
             {kLato}),
        make("latin wrapped centred", "The quick brown fox jumps over the lazy dog", 150,
             tl::TextAlign::kCenter, {kLato}),
        make("latin wrapped right", "The quick brown fox jumps over the lazy dog", 150, tl::TextAlign::kRight,
             {kLato}),
        make("long word", "Incomprehensibilities", 60, tl::TextAlign::kLeft, {kLato}),
        make("long word after a short one", "ab Incomprehensibilities xy", 60, tl::TextAlign::kLeft, {kLato}),
        make("trailing spaces", "ab cd   ", 30, tl::TextAlign::kRight, {kLato}),
        make("leading spaces", "   ab cd", 30, tl::TextAlign::kLeft, {kLato}),
        make("letter spacing", "abc def ghi", 60, tl::TextAlign::kLeft, {kLato}, 10),
        make("letter spacing centred", "ab", 100, tl::TextAlign::kCenter, {kLato}, 10),
        make("letter spacing drops ligatures", "fix fi", std::nullopt, tl::TextAlign::kLeft, {kLato}, 4),
        make("word spacing", "one two  three", std::nullopt, tl::TextAlign::kLeft, {kLato}, 0, 7),
        make("word spacing wrapped", "ab cd", 30, tl::TextAlign::kLeft, {kLato}, 0, 7),
        make("variable weight 400", "Weight axis", std::nullopt, tl::TextAlign::kLeft, {kInter}, 0, 0, 400),
        make("variable weight 900", "Weight axis", std::nullopt, tl::TextAlign::kLeft, {kInter}, 0, 0, 900),
        make("arabic", "مرحبا بالعالم", std::nullopt, tl::TextAlign::kLeft, {kDejaVu}),
        make("arabic wrapped", "مرحبا بالعالم الجميل", 80, tl::TextAlign::kLeft, {kDejaVu}),
        make("cjk", "日本語のテキストです。漢字", 100, tl::TextAlign::kLeft, {kDroid}),
        make("mixed scripts", "Hi مرحبا 日本 ok", std::nullopt, tl::TextAlign::kLeft,
             {kLato, kDejaVu, kDroid}),
        make("combining accent", "cafe\u0301 x", std::nullopt, tl::TextAlign::kLeft, {kLato}),
        make("empty", "", std::nullopt, tl::TextAlign::kLeft, {kLato}),
    };
    json queries = json::array();
    for (const Case& c : cases) {
        queries.push_back(referenceQuery(c));
    }
    const json results = orrery::test::skref(queries);
    ASSERT_EQ(results.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        const json& expected = results[k];
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(expected.contains("error")) << expected.dump();
        auto paragraph = layOut(c);
        auto& impl = static_cast<tl::ParagraphImpl&>(*paragraph);
        EXPECT_NEAR(paragraph->getHeight(), expected["height"].get<double>(), kTolerance);
        std::vector<tl::LineMetrics> metrics;
        paragraph->getLineMetrics(metrics);
        ASSERT_EQ(impl.lines().size(), expected["lines"].size());
        for (size_t i = 0; i < impl.lines().size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            tl::TextLine& line = impl.lines()[i];
            const json& want = expected["lines"][i];
            EXPECT_EQ(line.trimmedText().start, want["start"].get<size_t>());
            EXPECT_EQ(line.trimmedText().end, want["endExcludingWhitespaces"].get<size_t>());
            EXPECT_EQ(line.text().end, want["end"].get<size_t>());
            EXPECT_EQ(line.textWithNewlines().end, want["endIncludingNewline"].get<size_t>());
            EXPECT_EQ(metrics[i].fHardBreak, want["hardBreak"].get<bool>());
            for (const auto& [key, value] : {std::pair{"ascent", metrics[i].fAscent},
                                             {"descent", metrics[i].fDescent},
                                             {"height", metrics[i].fHeight},
                                             {"width", metrics[i].fWidth},
                                             {"left", metrics[i].fLeft},
                                             {"baseline", metrics[i].fBaseline}}) {
                EXPECT_NEAR(value, want[key].get<double>(), kTolerance) << key;
            }
            const json runs = ourRuns(line);
            const json& wantRuns = expected["shaped"][i]["runs"];
            ASSERT_EQ(runs.size(), wantRuns.size()) << runs.dump();
            for (size_t r = 0; r < runs.size(); ++r) {
                SCOPED_TRACE("run " + std::to_string(r));
                EXPECT_EQ(runs[r]["glyphs"], wantRuns[r]["glyphs"]);
                EXPECT_EQ(runs[r]["clusters"], wantRuns[r]["clusters"]);
                const bool descending = wantRuns[r]["clusters"].size() > 1 &&
                                        wantRuns[r]["clusters"][0] > wantRuns[r]["clusters"][1];
                if (descending) {
                    EXPECT_FALSE(runs[r]["ltr"].get<bool>());
                }
                ASSERT_EQ(runs[r]["x"].size(), wantRuns[r]["x"].size());
                for (size_t g = 0; g < runs[r]["x"].size(); ++g) {
                    EXPECT_NEAR(runs[r]["x"][g].get<double>(), wantRuns[r]["x"][g].get<double>(), kTolerance)
                        << "glyph " << g;
                    EXPECT_NEAR(runs[r]["y"][g].get<double>(), wantRuns[r]["y"][g].get<double>(), kTolerance)
                        << "glyph " << g;
                }
            }
        }
    }
}

} // namespace

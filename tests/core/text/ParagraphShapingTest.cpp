#include "core/text/ParagraphShaping.h"

#include "core/text/TextDocument.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkString.h"
#include "tests/core/text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orrery::HAlign;
using orrery::ShapeSkParagraph;
using orrery::test::textIn;

class ParagraphShapingTest : public orrery::test::WithFontRegistry {};

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

TEST_F(ParagraphShapingTest, LinesCarryGlyphsAtTheirBaselines) {
    const auto shaped =
        ShapeSkParagraph(textIn("The quick brown fox", "Lato", "Regular", 20), 100, 1, HAlign::Left, 0, "en");
    ASSERT_EQ(shaped.lines.size(), 2u);
    EXPECT_EQ(shaped.lines[0].textStart, 0u);
    EXPECT_EQ(shaped.lines[0].textEnd, 10u);
    EXPECT_EQ(shaped.lines[1].textEnd, 19u);
    EXPECT_EQ(shaped.height, 48);
    EXPECT_FLOAT_EQ(static_cast<float>(shaped.firstBaseline), 18.1f);
    for (const auto& line : shaped.lines) {
        ASSERT_EQ(line.runs.size(), 1u);
        const auto& run = line.runs[0];
        EXPECT_EQ(run.glyphs.size(), run.positions.size());
        EXPECT_EQ(run.glyphs.size(), run.advances.size());
        EXPECT_EQ(run.glyphs.size(), run.clusters.size());
        EXPECT_EQ(run.positions[0].fX, 0);
        for (size_t g = 0; g < run.positions.size(); ++g) {
            EXPECT_FLOAT_EQ(run.positions[g].fY, static_cast<float>(line.baseline));
            if (g + 1 < run.positions.size()) {
                EXPECT_NEAR(run.positions[g].fX + run.advances[g], run.positions[g + 1].fX, 1e-4);
            }
        }
    }
    // The first line keeps its trailing space in its text and width.
    EXPECT_EQ(shaped.lines[0].runs[0].clusters.back(), 9u);
    SkString family;
    shaped.lines[0].runs[0].font.getTypeface()->getFamilyName(&family);
    EXPECT_STREQ(family.c_str(), "Lato");
}

TEST_F(ParagraphShapingTest, AnEmptyParagraphIsOneLineOfItsBaseFont) {
    const struct {
        double scale;
        float size;
    } cases[] = {{1, 20}, {0.5, 10}, {2, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const auto shaped =
            ShapeSkParagraph(textIn("", "Lato", "Regular", 20), kUnbounded, c.scale, HAlign::Left, 0, "en");
        EXPECT_TRUE(shaped.lines.empty());
        SkFontMetrics metrics;
        const double spacing = SkFont(orrery::makeTypeface("Lato", "Regular"), c.size).getMetrics(&metrics);
        EXPECT_EQ(shaped.height, std::round(spacing));
        EXPECT_FLOAT_EQ(static_cast<float>(shaped.firstBaseline),
                        static_cast<float>(shaped.height - metrics.fDescent));
    }
    // Text that is not UTF-8 shapes as an empty paragraph.
    orrery::RichText broken = textIn("ab", "Lato", "Regular", 20);
    broken.replaceText(0, "\xff");
    EXPECT_TRUE(ShapeSkParagraph(broken, kUnbounded, 1, HAlign::Left, 0, "en").lines.empty());
}

TEST_F(ParagraphShapingTest, RunsFollowTheOverrideRule) {
    orrery::RichText text = textIn("abcd", "Lato", "Regular", 20);
    text.setFontSize(2, 4, 40);
    text.setLetterSpacing(0, 2, 10);
    // Stored but not flagged: the base style's font shows.
    orrery::RichTextStyle unflagged = text.getStyle(0);
    unflagged.fontData.font = orrery::MakeScalableFont(orrery::makeTypeface("DejaVu Sans", "Book"), 20);
    text.setStyle(0, 1, unflagged);
    const auto shaped = ShapeSkParagraph(text, kUnbounded, 0.5, HAlign::Left, 0, "en");
    ASSERT_EQ(shaped.lines.size(), 1u);
    const auto& runs = shaped.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].font.getSize(), 10);
    EXPECT_EQ(runs[1].font.getSize(), 20);
    SkString family;
    runs[0].font.getTypeface()->getFamilyName(&family);
    EXPECT_STREQ(family.c_str(), "Lato");
    // Letter spacing (not scaled) after each of the first two letters.
    const SkFont lato10 = orrery::MakeScalableFont(orrery::makeTypeface("Lato", "Regular"), 10);
    EXPECT_NEAR(runs[0].advances[0], lato10.measureText("a", 1, SkTextEncoding::kUTF8) + 10, 1e-3);

    // A font without a typeface shapes as Lato.
    orrery::RichText bare("x");
    orrery::RichTextStyle style = bare.getStyle(0);
    style.fontData.font = SkFont(nullptr, 20);
    style.fontOverride = true;
    bare.setStyle(0, 1, style);
    const auto lato = ShapeSkParagraph(bare, kUnbounded, 1, HAlign::Left, 0, "en");
    ASSERT_EQ(lato.lines.size(), 1u);
    lato.lines[0].runs[0].font.getTypeface()->getFamilyName(&family);
    EXPECT_STREQ(family.c_str(), "Lato");
}

TEST_F(ParagraphShapingTest, AlignmentAndWordSpacingMoveGlyphs) {
    const auto text = textIn("ab cd", "Lato", "Regular", 20);
    const auto left = ShapeSkParagraph(text, 200, 1, HAlign::Left, 0, "en");
    const auto right = ShapeSkParagraph(text, 200, 1, HAlign::Right, 0, "en");
    const auto centre = ShapeSkParagraph(text, 200, 1, HAlign::Centre, 0, "en");
    const auto spaced = ShapeSkParagraph(text, 200, 1, HAlign::Left, 7, "en");
    const float width = static_cast<float>(left.lines[0].width);
    EXPECT_NEAR(right.lines[0].runs[0].positions[0].fX, 200 - width, 1e-3);
    EXPECT_NEAR(centre.lines[0].runs[0].positions[0].fX, (200 - width) / 2, 1e-3);
    EXPECT_NEAR(spaced.lines[0].runs[0].positions[3].fX - left.lines[0].runs[0].positions[3].fX, 7, 1e-3);
}

} // namespace

#include "core/text/RichText.h"
#include "core/text/FontData.h"
#include "core/text/ScalableFont.h"
#include "core/text/TypefaceLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

orrery::RichText styled(const char* text) {
    orrery::RichText r;
    r.text = text;
    r.styleRuns.end = r.text.size();
    orrery::RichTextStyle style = r.baseStyle;
    style.fontSizeOverride = true;
    r.styleRuns.entries[0] = style;
    return r;
}

TEST(RichText, DefaultHasOneUnstyledRunOverTheBaseStyle) {
    const orrery::RichText r;
    EXPECT_TRUE(r.text.empty());
    ASSERT_EQ(r.styleRuns.entries.size(), 1u);
    EXPECT_FALSE(r.styleRuns.entries.at(0));
    EXPECT_EQ(r.baseStyle.fontData.family, "Lato");
    EXPECT_EQ(r.baseStyle.fontData.style, "Regular");
    EXPECT_EQ(r.baseStyle.fontData.font,
              orrery::MakeScalableFont(orrery::SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), 72.0f));
    EXPECT_NE(r.baseStyle.fontData.font.getTypeface(), nullptr);
    EXPECT_EQ(r.paragraphStyles.size(), 1u);
}

TEST(RichText, EqualityNeedsStyledRunsEndingAtTheSameOffsets) {
    struct Case {
        const char* name;
        std::function<void(orrery::RichText&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](orrery::RichText&) {}, true},
        {"other text", [](orrery::RichText& r) { r.text = "abd"; }, false},
        {"unstyled run", [](orrery::RichText& r) { r.styleRuns.entries[0].reset(); }, false},
        {"run ends elsewhere", [](orrery::RichText& r) { r.styleRuns.end = 2; }, false},
        {"extra run", [](orrery::RichText& r) { r.styleRuns.entries[1] = r.styleRuns.entries[0]; }, false},
        {"letter spacing NaN",
         [](orrery::RichText& r) {
             r.styleRuns.entries[0]->letterSpacing = std::numeric_limits<double>::quiet_NaN();
         },
         false},
        {"run flag", [](orrery::RichText& r) { r.styleRuns.entries[0]->fontOverride = true; }, false},
        {"paragraph style",
         [](orrery::RichText& r) { r.paragraphStyles[0].horizontalAlignment = orrery::HAlign::Right; },
         false},
        {"base style family", [](orrery::RichText& r) { r.baseStyle.fontData.family = "Other"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const orrery::RichText base = styled("abc");
        orrery::RichText other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
    }
    EXPECT_FALSE(orrery::RichText() == orrery::RichText());
}

TEST(RichText, MoveIntoItselfKeepsTheText) {
    orrery::RichText r = styled("abc");
    orrery::RichText& alias = r;
    r = std::move(alias);
    EXPECT_EQ(r.text, "abc");
    EXPECT_EQ(r.styleRuns.entries.size(), 1u);

    FontData font{"Lato", "Bold"};
    FontData& fontAlias = font;
    font = std::move(fontAlias);
    EXPECT_EQ(font, (FontData{"Lato", "Bold"}));
    FontData moved;
    moved = std::move(font);
    EXPECT_EQ(moved.style, "Bold");
    EXPECT_TRUE(font.font.empty());
}

TEST(RichText, TextFromAStringHasOneRunCarryingTheBaseStyle) {
    const orrery::RichText r("h\xc3\xa9llo");
    EXPECT_EQ(r.text, "h\xc3\xa9llo");
    EXPECT_EQ(r.styleRuns.end, 6u);
    ASSERT_EQ(r.styleRuns.entries.size(), 1u);
    ASSERT_TRUE(r.styleRuns.entries.at(0));
    EXPECT_EQ(*r.styleRuns.entries.at(0), r.baseStyle);
    EXPECT_FALSE(r.styleRuns.entries.at(0)->fontOverride || r.styleRuns.entries.at(0)->fontSizeOverride ||
                 r.styleRuns.entries.at(0)->letterSpacingOverride);
}

orrery::RichTextStyle spacing(double value) {
    orrery::RichTextStyle style;
    style.letterSpacing = value;
    style.letterSpacingOverride = true;
    return style;
}

// Runs as (offset, letter spacing), with -1 for a run that carries the base style.
using Runs = std::vector<std::pair<size_t, double>>;

Runs runsOf(const orrery::RichText& r) {
    Runs runs;
    for (const auto& [offset, style] : r.styleRuns.entries)
        runs.emplace_back(offset, style && style->letterSpacingOverride ? style->letterSpacing : -1.0);
    return runs;
}

TEST(RichText, SetStyleSplitsRunsAndMergesEqualNeighbours) {
    struct Step {
        size_t start;
        size_t end;
        double spacing;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        Runs expected;
    } cases[] = {
        {"middle of one run", {{2, 5, 1}}, {{0, -1}, {2, 1}, {5, -1}}},
        {"whole text", {{0, 10, 1}}, {{0, 1}}},
        {"to the end", {{4, 10, 1}}, {{0, -1}, {4, 1}}},
        {"overlapping ranges", {{2, 6, 1}, {4, 8, 2}}, {{0, -1}, {2, 1}, {4, 2}, {8, -1}}},
        {"equal neighbours merge", {{2, 4, 1}, {4, 6, 1}}, {{0, -1}, {2, 1}, {6, -1}}},
        {"a later range covers earlier runs", {{2, 4, 1}, {5, 7, 2}, {1, 9, 3}}, {{0, -1}, {1, 3}, {9, -1}}},
        {"restoring the base style merges back", {{2, 4, 1}, {2, 4, -1}}, {{0, -1}}},
        {"end past the text", {{2, 11, 1}}, {{0, -1}}},
        {"start past the text", {{11, 11, 1}}, {{0, -1}}},
        {"empty range", {{3, 3, 1}}, {{0, -1}}},
        {"reversed range", {{5, 3, 1}}, {{0, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::RichText r("0123456789");
        for (const Step& step : c.steps)
            r.setStyle(step.start, step.end, step.spacing < 0 ? r.baseStyle : spacing(step.spacing));
        EXPECT_EQ(runsOf(r), c.expected);
    }
}

TEST(RichText, SetStyleOnEmptyTextMakesItTheBaseStyle) {
    orrery::RichText r;
    r.setStyle(0, 0, spacing(4));
    EXPECT_EQ(r.baseStyle.letterSpacing, 4.0);
    EXPECT_TRUE(r.baseStyle.letterSpacingOverride);
    EXPECT_TRUE(r.baseStyle.fontData.family.empty());
    ASSERT_EQ(r.styleRuns.entries.size(), 1u);
    EXPECT_FALSE(r.styleRuns.entries.at(0));

    r.setStyle(0, 1, spacing(5));
    EXPECT_EQ(r.baseStyle.letterSpacing, 4.0);
}

} // namespace

#include "core/text/FontRegistry.h"
#include "core/text/RichText.h"
#include "core/text/ScalableFont.h"
#include "core/text/TypefaceAxes.h"
#include "core/text/TypefaceLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using orrery::RichText;
using orrery::RichTextStyle;

// Paragraph styles told apart by their line spacing.
std::vector<double> paragraphs(const RichText& r) {
    std::vector<double> spacings;
    for (const auto& style : r.paragraphStyles) {
        spacings.push_back(style.lineSpacing);
    }
    return spacings;
}

RichText withParagraphs(const std::string& text, const std::vector<double>& spacings) {
    RichText r(text);
    r.paragraphStyles.clear();
    for (double spacing : spacings) {
        r.paragraphStyles.push_back({spacing, orrery::HAlign::Left});
    }
    return r;
}

RichTextStyle spaced(double spacing) {
    RichTextStyle style = RichText().baseStyle;
    style.letterSpacing = spacing;
    style.letterSpacingOverride = true;
    return style;
}

// Runs as (start, letter spacing or -1 for no style).
std::vector<std::pair<uint64_t, double>> runs(const RichText& r) {
    std::vector<std::pair<uint64_t, double>> out;
    for (const auto& [start, style] : r.styleRuns.entries) {
        out.emplace_back(start, style ? style->letterSpacing : -1.0);
    }
    return out;
}

TEST(RichTextEditing, InsertedBytesJoinTheRunThatBeginsThere) {
    RichText r("abcd");
    r.setStyle(0, 2, spaced(1));
    r.setStyle(2, 4, spaced(2));
    r.insertText(2, "x");
    EXPECT_EQ(runs(r), (std::vector<std::pair<uint64_t, double>>{{0, 1}, {2, 2}}));
    EXPECT_EQ(r.styleRuns.end, 5u);
    r.insertText(5, "y");
    EXPECT_EQ(runs(r), (std::vector<std::pair<uint64_t, double>>{{0, 1}, {2, 2}}));
    EXPECT_EQ(r.text, "abxcdy");
    // Out of range: nothing.
    r.insertText(7, "z");
    r.eraseText(5, 2);
    EXPECT_EQ(r.text, "abxcdy");
}

TEST(RichTextEditing, ErasingJoinsRunsAndKeepsTheFirstStyleForAnEmptyText) {
    RichText r("abcdef");
    r.setStyle(0, 2, spaced(1));
    r.setStyle(2, 4, spaced(2));
    r.setStyle(4, 6, spaced(1));
    r.eraseText(2, 2);
    EXPECT_EQ(runs(r), (std::vector<std::pair<uint64_t, double>>{{0, 1}}));

    r.eraseText(0, r.text.size());
    EXPECT_EQ(r.baseStyle.letterSpacing, 1.0);
    EXPECT_TRUE(r.baseStyle.letterSpacingOverride);
    EXPECT_EQ(runs(r), (std::vector<std::pair<uint64_t, double>>{{0, -1}}));
    EXPECT_EQ(r.paragraphStyles.size(), 1u);
    // Text set afresh carries that style.
    r.setText("xy");
    EXPECT_EQ(runs(r), (std::vector<std::pair<uint64_t, double>>{{0, 1}}));
}

TEST(RichTextEditing, ANaNLetterSpacingNeverMerges) {
    RichText r("abcd");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    r.setStyle(0, 2, spaced(nan));
    r.setStyle(2, 4, spaced(nan));
    EXPECT_EQ(r.styleRuns.entries.size(), 2u);
}

TEST(RichTextEditing, ParagraphStylesFollowEditsOfLineFeeds) {
    const struct {
        const char* name;
        std::string text;
        std::vector<double> styles;
        std::function<void(RichText&)> edit;
        std::vector<double> expected;
    } cases[] = {
        {"erase a middle paragraph", "a\nb\nc", {1, 2, 3}, [](RichText& r) { r.eraseText(2, 2); }, {1, 3}},
        {"erase the end of a paragraph and its line feed",
         "ab\ncd",
         {1, 2},
         [](RichText& r) { r.eraseText(1, 2); },
         {1}},
        {"erase a line feed after text", "ab\ncd", {1, 2}, [](RichText& r) { r.eraseText(2, 1); }, {1}},
        {"erase a line feed at a line feed",
         "a\n\nb",
         {1, 2, 3},
         [](RichText& r) { r.eraseText(1, 1); },
         {2, 3}},
        {"erase everything", "a\nb", {1, 2}, [](RichText& r) { r.eraseText(0, 3); }, {2}},
        {"insert line feeds", "ab", {5}, [](RichText& r) { r.insertText(1, "x\ny\n"); }, {5, 5, 5}},
        {"insert into the second paragraph",
         "a\nb",
         {1, 2},
         [](RichText& r) { r.insertText(3, "\n"); },
         {1, 2, 2}},
        {"replace keeps the styles", "abc", {1}, [](RichText& r) { r.replaceText(1, "\n"); }, {1}},
        // After replaceText writes a line feed there is one style fewer than paragraphs; the
        // operations that count line feeds read the last style instead of past the list.
        {"insert after a written line feed",
         "abc",
         {1},
         [](RichText& r) {
             r.replaceText(1, "\n");
             r.insertText(3, "\n");
         },
         {1, 1}},
        {"erase after a written line feed",
         "ab\ncd",
         {1, 2},
         [](RichText& r) {
             r.replaceText(4, "\n");
             r.eraseText(4, 2);
         },
         {1, 2}},
        {"rich text after a written line feed",
         "abc",
         {1},
         [](RichText& r) {
             r.replaceText(1, "\n");
             r.insertRichText(3, withParagraphs("x\ny", {7, 8}));
         },
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText r = withParagraphs(c.text, c.styles);
        c.edit(r);
        EXPECT_EQ(paragraphs(r), c.expected);
    }
    RichText written = withParagraphs("abc", {1});
    written.replaceText(1, "\n");
    EXPECT_EQ(paragraphs(written.slice(2, 1)), std::vector<double>{1});
}

TEST(RichTextEditing, InsertedRichTextHandsOnItsParagraphStyles) {
    const RichText source = withParagraphs("x\ny", {7, 8});
    const RichText empty = withParagraphs("", {7});
    const struct {
        const char* name;
        std::string text;
        std::vector<double> styles;
        uint64_t pos;
        const RichText& source;
        std::vector<double> expected;
    } cases[] = {
        {"at a paragraph start, text following", "ab\ncd", {1, 2}, 0, source, {7, 1, 2}},
        {"inside a paragraph, text following", "ab\ncd", {1, 2}, 1, source, {1, 1, 2}},
        // The paragraphs after the first begin with the source's second paragraph.
        {"inside a paragraph, before its line feed", "ab\ncd", {1, 2}, 2, source, {1, 8, 2}},
        {"into an empty text", "", {1}, 0, source, {7, 8}},
        {"nothing, before a line feed", "ab\ncd", {1, 2}, 2, empty, {7, 2}},
        {"nothing, at the end after a line feed", "ab\n", {1, 2}, 3, empty, {1, 7}},
        {"nothing, with text following", "ab\ncd", {1, 2}, 1, empty, {1, 2}},
        {"nothing, at the end of a last paragraph with text", "ab\ncd", {1, 2}, 5, empty, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText r = withParagraphs(c.text, c.styles);
        r.insertRichText(c.pos, c.source);
        EXPECT_EQ(paragraphs(r), c.expected);
    }
}

TEST(RichTextEditing, InsertedRichTextKeepsOrFlagsItsLook) {
    RichText source("xy");
    source.setLetterSpacing(0, 1, 3);
    RichText into;
    into.insertRichText(0, source);
    EXPECT_EQ(into, source);

    // Into text with another base, unflagged runs take the source's base values and are
    // flagged where those differ from this text's base.
    RichText target("ab");
    RichText other;
    other.baseStyle.letterSpacing = 5;
    other.baseStyle.fontData.font.setSize(72 + 1.0f / 8192);
    other.insertText(0, "z");
    target.insertRichText(1, other);
    const RichTextStyle inserted = target.getStyle(1);
    EXPECT_TRUE(inserted.letterSpacingOverride);
    EXPECT_EQ(inserted.letterSpacing, 5);
    EXPECT_FALSE(inserted.fontSizeOverride);
    EXPECT_FALSE(inserted.fontOverride);
}

TEST(RichTextEditing, SlicesCarryTheirRunsAndParagraphs) {
    RichText r = withParagraphs("ab\ncd", {1, 2});
    r.setStyle(3, 5, spaced(4));
    EXPECT_TRUE(r.slice(1, 10).text.empty());
    EXPECT_EQ(r.slice(1, 10).baseStyle, RichText().baseStyle);

    const RichText inside = r.slice(3, 2);
    EXPECT_EQ(inside.text, "cd");
    EXPECT_EQ(runs(inside), (std::vector<std::pair<uint64_t, double>>{{0, 4}}));
    EXPECT_EQ(paragraphs(inside), std::vector<double>{2});

    const RichText across = r.slice(1, 3);
    EXPECT_EQ(across.text, "b\nc");
    EXPECT_EQ(runs(across), (std::vector<std::pair<uint64_t, double>>{{0, 0}, {2, 4}}));
    EXPECT_EQ(paragraphs(across), (std::vector<double>{1, 2}));

    const RichText none = r.slice(4, 0);
    EXPECT_TRUE(none.text.empty());
    EXPECT_EQ(none.baseStyle.letterSpacing, 4);
    EXPECT_EQ(paragraphs(none), std::vector<double>{2});
}

// A registry so that font names resolve as in the application.
class RichTextStylesTest : public ::testing::Test {
protected:
    void SetUp() override { orrery::gFontRegistry = &registry; }
    void TearDown() override { orrery::gFontRegistry = nullptr; }
    orrery::FontRegistry registry;
};

TEST_F(RichTextStylesTest, SettersChangeRunsAndFlags) {
    const orrery::NamedFont bold{"Lato", "Bold",
                                 orrery::MakeScalableFont(orrery::makeTypeface("Lato", "Bold"), 30)};
    const struct {
        const char* name;
        std::function<void(RichText&)> set;
        bool spacingFlag, fontFlag, sizeFlag;
        double spacing;
        float size;
        const char* style;
    } cases[] = {
        {"letter spacing", [](RichText& r) { r.setLetterSpacing(0, 3, 2); }, true, false, false, 2, 72,
         "Regular"},
        {"size", [](RichText& r) { r.setFontSize(0, 3, 20.5); }, false, false, true, 0, 20.5f, "Regular"},
        {"font", [&](RichText& r) { r.setFont(0, 3, bold); }, false, true, true, 0, 30, "Bold"},
        {"style keeps the size", [](RichText& r) { r.setFontStyle(0, 3, "Bold"); }, false, true, false, 0, 72,
         "Bold"},
        {"font data keeps the size", [](RichText& r) { r.setFontData(0, 3, FontData("Lato", "Italic")); },
         false, true, false, 0, 72, "Italic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText r("abcdef");
        c.set(r);
        ASSERT_EQ(r.styleRuns.entries.size(), 2u);
        const RichTextStyle changed = r.getStyle(0);
        EXPECT_EQ(changed.letterSpacingOverride, c.spacingFlag);
        EXPECT_EQ(changed.fontOverride, c.fontFlag);
        EXPECT_EQ(changed.fontSizeOverride, c.sizeFlag);
        EXPECT_EQ(changed.letterSpacing, c.spacing);
        EXPECT_EQ(changed.fontData.font.getSize(), c.size);
        EXPECT_EQ(changed.fontData.style, c.style);
        EXPECT_EQ(changed.fontData.font.getTypeface(), orrery::makeTypeface("Lato", c.style).get());
        EXPECT_EQ(r.getStyle(3), r.baseStyle);
    }
}

TEST_F(RichTextStylesTest, SettersOnEmptyTextChangeTheBaseStyleWithoutFlags) {
    RichText r;
    r.setFontSize(0, 0, 20);
    r.setFontStyle(0, 0, "Bold");
    EXPECT_EQ(r.baseStyle.fontData.font.getSize(), 20);
    EXPECT_EQ(r.baseStyle.fontData.style, "Bold");
    EXPECT_FALSE(r.baseStyle.fontOverride || r.baseStyle.fontSizeOverride ||
                 r.baseStyle.letterSpacingOverride);
    const RichTextStyle before = r.baseStyle;
    r.clearFontSizeOverride(0, 0);
    EXPECT_EQ(r.baseStyle, before);
}

TEST_F(RichTextStylesTest, EqualStylesMergeAndClearedFlagsKeepStoredValues) {
    RichText r("abcdef");
    r.setLetterSpacing(0, 3, 2);
    r.setLetterSpacing(3, 6, 2);
    EXPECT_EQ(r.styleRuns.entries.size(), 1u);

    RichText apart("abcdef");
    apart.setLetterSpacing(0, 3, 2);
    apart.setLetterSpacing(3, 6, 3);
    apart.clearLetterSpacingOverride(0, 6);
    EXPECT_EQ(apart.styleRuns.entries.size(), 2u);
    EXPECT_FALSE(apart.getStyle(0).letterSpacingOverride);
    EXPECT_EQ(apart.getStyle(4).letterSpacing, 3);
}

TEST_F(RichTextStylesTest, AxisValuesRebuildTheTypeface) {
    RichText r("abcdef");
    r.setFont(0, 6,
              {"Inter", "Regular", orrery::MakeScalableFont(orrery::makeTypeface("Inter", "Regular"), 20)});
    r.clearFontOverride(0, 6);
    const SkTypeface* before = r.getStyle(0).fontData.font.getTypeface();
    r.setFontAxisValue(0, 3, {SkSetFourByteTag('w', 'g', 'h', 't'), 800});
    const RichTextStyle moved = r.getStyle(0);
    EXPECT_TRUE(moved.fontOverride);
    EXPECT_EQ(orrery::axisValuesForTypeface(moved.fontData.font.getTypeface())[0].value, 800.0f);
    EXPECT_EQ(moved.fontData.font.getSize(), 20);

    // An axis the face lacks: the same position, rebuilt, and still flagged.
    r.setFontAxisValue(3, 6, {SkSetFourByteTag('x', 'x', 'x', 'x'), 1});
    const RichTextStyle same = r.getStyle(3);
    EXPECT_TRUE(same.fontOverride);
    EXPECT_EQ(orrery::axisValuesForTypeface(same.fontData.font.getTypeface())[0].value,
              orrery::axisValuesForTypeface(before)[0].value);

    r.setFontAxisValues(0, 6, {{SkSetFourByteTag('w', 'g', 'h', 't'), 300}});
    EXPECT_EQ(orrery::axisValuesForTypeface(r.getStyle(5).fontData.font.getTypeface())[0].value, 300.0f);
}

TEST_F(RichTextStylesTest, MixedQueriesCompareStoredValuesOverTheRange) {
    RichText r("abcdefgh");
    r.setFontSize(2, 4, 30);
    r.setFontStyle(4, 6, "Bold");
    const struct {
        const char* name;
        std::function<bool(const RichText&)> query;
        bool mixed;
    } cases[] = {
        {"size across runs", [](const RichText& t) { return t.isMixedFontSize(0, 3); }, true},
        {"size reversed", [](const RichText& t) { return t.isMixedFontSize(3, 0); }, true},
        {"size inside one run", [](const RichText& t) { return t.isMixedFontSize(2, 4); }, false},
        {"size ending where a run starts", [](const RichText& t) { return t.isMixedFontSize(0, 2); }, false},
        {"family with another style", [](const RichText& t) { return t.isMixedFontFamily(3, 6); }, false},
        {"style with another style", [](const RichText& t) { return t.isMixedFontStyle(3, 6); }, true},
        {"letter spacing", [](const RichText& t) { return t.isMixedLetterSpacing(0, 8); }, false},
        {"empty text", [](const RichText&) { return RichText().isMixedFontSize(0, 5); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(r), c.mixed);
    }
}

} // namespace

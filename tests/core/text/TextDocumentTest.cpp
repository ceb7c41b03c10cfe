#include "core/text/TextDocument.h"

#include "tests/core/text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::TextDocument;
using orrery::TextPosition;
using orrery::test::textIn;

class TextDocumentTest : public orrery::test::WithFontRegistry {};

// A document of Lato text at the size, set by its text.
TextDocument documentOf(const std::string& text, float size = 20) {
    TextDocument document;
    document.insertRichText({}, textIn(text, "Lato", "Regular", size));
    return document;
}

std::vector<std::string> paragraphTexts(const TextDocument& document) {
    std::vector<std::string> texts;
    for (size_t i = 0; i <= document.endPosition().paragraph; ++i) {
        texts.push_back(document.getRichText(i).text);
    }
    return texts;
}

TEST_F(TextDocumentTest, ANewDocumentHasOneEmptyParagraph) {
    const TextDocument document;
    EXPECT_EQ(paragraphTexts(document), std::vector<std::string>{""});
    EXPECT_EQ(document.getText(), "");
    EXPECT_TRUE(document.getRichText().text.empty());
}

TEST_F(TextDocumentTest, InsertingSplitsParagraphsAtLineFeeds) {
    TextDocument document;
    const TextPosition after = document.insert({}, "a\nb");
    EXPECT_EQ(paragraphTexts(document), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(after.paragraph, 1u);
    EXPECT_EQ(after.index, 1u);

    const TextPosition middle = document.insert({0, 1}, "x\ny\nz");
    EXPECT_EQ(paragraphTexts(document), (std::vector<std::string>{"a", "x", "y", "zb"}));
    EXPECT_EQ(middle.paragraph, 3u);
    EXPECT_EQ(middle.index, 1u);
    EXPECT_EQ(document.getText(), "a\nx\ny\nzb");
    EXPECT_EQ(document.getRichText().text, "a\nx\ny\nzb");
    EXPECT_EQ(document.getRichText().paragraphStyles.size(), 4u);

    // Invalid or empty text changes nothing and returns the fixed-up position.
    const TextPosition unchanged = document.insert({99, 0}, "\xff");
    EXPECT_EQ(unchanged.index, 1u);
    EXPECT_EQ(document.insert({1, 2}, "").index, 1u);
    EXPECT_EQ(document.getText(), "a\nx\ny\nzb");
}

TEST_F(TextDocumentTest, RemovingJoinsParagraphs) {
    TextDocument document = documentOf("abc\ndef\nghi");
    EXPECT_EQ(document.getText({1, 0}, {2, 2}), "bc\ndef\ngh");
    EXPECT_EQ(document.getText({2, 2}, {1, 0}), "bc\ndef\ngh");
    EXPECT_EQ(document.getText({1, 1}, {2, 1}), "e");
    const TextPosition start = document.remove({2, 2}, {1, 0});
    EXPECT_EQ(start.index, 1u);
    EXPECT_EQ(start.paragraph, 0u);
    EXPECT_EQ(paragraphTexts(document), std::vector<std::string>{"ai"});
    document.remove({0, 0}, {1, 0});
    EXPECT_EQ(paragraphTexts(document), std::vector<std::string>{"i"});
}

TEST_F(TextDocumentTest, RangeSettersReachAcrossParagraphs) {
    TextDocument document = documentOf("abc\ndef\nghi");
    document.setLetterSpacing(3, {2, 0}, {0, 99});
    EXPECT_EQ(document.getRichText(0).getStyle(1).letterSpacing, 0);
    EXPECT_EQ(document.getRichText(0).getStyle(2).letterSpacing, 3);
    EXPECT_EQ(document.getRichText(1).getStyle(0).letterSpacing, 3);
    EXPECT_EQ(document.getRichText(2).getStyle(2).letterSpacing, 3);
    const orrery::NamedFont bold{"Lato", "Bold",
                                 orrery::MakeScalableFont(orrery::makeTypeface("Lato", "Bold"), 20)};
    document.setFont(bold, {1, 0}, {1, 1});
    EXPECT_EQ(document.getRichText(0).getStyle(0).fontData.style, "Regular");
    EXPECT_EQ(document.getRichText(0).getStyle(1).fontData.style, "Bold");
    EXPECT_EQ(document.getRichText(1).getStyle(0).fontData.style, "Bold");
    EXPECT_EQ(document.getRichText(1).getStyle(1).fontData.style, "Regular");
}

TEST_F(TextDocumentTest, BoxWidthSwitchesAutoWidthOffOnce) {
    TextDocument document = documentOf("one two three four");
    const double natural = document.getTextBox().size.x;
    document.setBoxWidth(0);
    EXPECT_FALSE(document.getAutoWidth());
    // The same width with auto width off marks nothing: auto scale, switched on meanwhile,
    // does not act until something else changes.
    document.setBoxHeight(10);
    const double wrapped = document.getTextBox().size.y;
    document.setAutoScale(true);
    document.setBoxWidth(0);
    EXPECT_EQ(document.getTextBox().size.y, wrapped);
    EXPECT_EQ(document.getAutoScaleFactor(), 1.0);
    document.setBoxWidth(100);
    document.reshapeText();
    EXPECT_LT(document.getAutoScaleFactor(), 1.0);
    EXPECT_GT(natural, 100);
}

TEST_F(TextDocumentTest, AutoScaleSearchesTheLargestFittingScale) {
    const struct {
        const char* name;
        std::string text;
        double startFactor;
        double boxWidth;
        double boxHeight;
        bool allowWordBreaks;
        double factor;
    } cases[] = {
        {"fits at full size", "ab", 0.5, 200, 100, true, 1.0},
        {"grows by bisection", "one two three four five six", 0.25, 100, 60, true, 0.25 + 0.75 * 412 / 512},
        {"shrinks by halving and bisection", "one two three four five six", 1.0, 100, 50, true,
         0.5 + 0.5 * 315 / 512},
        {"a word may not break", "incomprehensibilities", 1.0, 60, 1000, false, 0.25 + 0.25 * 150 / 512},
        {"the same word may break", "incomprehensibilities", 1.0, 60, 1000, true, 1.0},
        {"nothing fits", "ab", 1.0, 100, -1, true, 1.0 / 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document = documentOf(c.text);
        document.setAutoScale(true);
        document.setAutoScaleFactor(c.startFactor);
        document.setAllowWordBreaks(c.allowWordBreaks);
        document.setBoxHeight(c.boxHeight);
        document.setBoxWidth(c.boxWidth);
        document.reshapeText();
        EXPECT_EQ(document.getAutoScaleFactor(), c.factor);
    }
}

TEST_F(TextDocumentTest, VerticalAlignmentPlacesTheTextBlock) {
    // An empty paragraph of Lato at 12.5 is one line of 15.
    TextDocument middle;
    middle.setFont(
        {"Lato", "Regular", orrery::MakeScalableFont(orrery::makeTypeface("Lato", "Regular"), 12.5f)}, {},
        {});
    middle.setVerticalAlignment(orrery::VAlign::Middle);
    const orrery::Rect box = middle.getTextBox();
    EXPECT_EQ(box.position.y, 7 - 15);
    EXPECT_EQ(box.size.y, 15);

    TextDocument baseline = documentOf("ab");
    baseline.setBoxHeight(100);
    baseline.setVerticalAlignment(orrery::VAlign::Baseline);
    EXPECT_TRUE(baseline.getAutoHeight());
    baseline.reshapeText();
    const auto& shaped = baseline.getShapedParagraph(0);
    EXPECT_FLOAT_EQ(shaped.top + static_cast<float>(shaped.firstBaseline), 0);

    TextDocument bottom = documentOf("ab");
    bottom.setBoxHeight(100);
    bottom.setVerticalAlignment(orrery::VAlign::Bottom);
    bottom.reshapeText();
    EXPECT_EQ(bottom.getShapedParagraph(0).top, 100 - 24);
    EXPECT_EQ(bottom.getTextBox().size.y, 100);
}

TEST_F(TextDocumentTest, LineSpacingMovesLinesAndParagraphs) {
    // Extra distance in font-size units: 2.5 below each line but the last, and after the paragraph.
    TextDocument fixed = documentOf("aaa bbb ccc\nx", 10);
    fixed.setLineSpacing(2.5);
    fixed.setBoxWidth(30);
    fixed.reshapeText();
    const auto& first = fixed.getShapedParagraph(0);
    ASSERT_EQ(first.lines.size(), 3u);
    EXPECT_NEAR(first.lines[2].runs[0].positions[0].fY - first.lines[2].baseline, 5, 1e-4);
    EXPECT_NEAR(first.lines[1].runs[0].positions[0].fY - first.lines[1].baseline, 2.5, 1e-4);
    EXPECT_EQ(first.height, 12 * 3 + 5);
    EXPECT_EQ(fixed.getShapedParagraph(1).top, first.height + 2.5);
}

TEST_F(TextDocumentTest, AutoWidthLeavesNoLetterSpacingAfterTheLastLetter) {
    TextDocument spaced = documentOf("ab");
    spaced.setLetterSpacing(10, {0, 0}, {0, 2});
    TextDocument plain = documentOf("ab");
    EXPECT_NEAR(spaced.getTextBox().size.x - plain.getTextBox().size.x, 10, 1e-3);
}

TEST_F(TextDocumentTest, WordsJoinedByANonBreakingHyphenCountAsOne) {
    // Both break after the hyphen or space at this width; only the hyphen joins a word.
    for (const auto& [text, shrinks] : {std::pair{"abc\u2011def", true}, std::pair{"abc def", false}}) {
        SCOPED_TRACE(text);
        TextDocument document = documentOf(text);
        document.setAutoScale(true);
        document.setAllowWordBreaks(false);
        document.setBoxHeight(1000);
        document.setBoxWidth(45);
        document.reshapeText();
        EXPECT_EQ(document.getAutoScaleFactor() < 1.0, shrinks);
    }
}

} // namespace

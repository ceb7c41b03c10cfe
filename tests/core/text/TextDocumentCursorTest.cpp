#include "core/text/TextDocument.h"

#include "tests/core/text/TextTestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using orrery::TextAffinity;
using orrery::TextDocument;
using orrery::TextNavigation;
using orrery::TextPosition;
using orrery::test::textIn;

class TextCursorTest : public orrery::test::WithFontRegistry {};

TextDocument documentOf(const std::string& text, const char* family = "Lato", const char* style = "Regular") {
    TextDocument document;
    document.insertRichText({}, textIn(text, family, style, 20));
    return document;
}

TEST_F(TextCursorTest, PositionsAreClampedAndCounted) {
    const TextDocument document = documentOf("abc\nd\xC3\xA9\nxyz");
    TextPosition past{5, 99};
    document.fixupPosition(past);
    EXPECT_EQ(past.paragraph, 2u);
    EXPECT_EQ(past.index, 3u);
    TextPosition inside{2, 1};
    document.fixupPosition(inside);
    EXPECT_EQ(inside.index, 1u);

    const TextDocument counted = documentOf("abc\nde");
    EXPECT_EQ(counted.positionToTextIndex({2, 1}), 6u);
    EXPECT_EQ(counted.textIndexToPosition(3), (TextPosition{3, 0}));
    EXPECT_EQ(counted.textIndexToPosition(4), (TextPosition{0, 1}));
    EXPECT_EQ(counted.textIndexToPosition(99), counted.endPosition());
}

TEST_F(TextCursorTest, RectanglesAtLineEndsAndTheBoxEdge) {
    TextDocument document = documentOf("The quick brown fox");
    document.setBoxWidth(100);
    document.reshapeText();
    const auto& lines = document.getShapedParagraph(0).lines;
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].textEnd, 10u);
    const struct {
        const char* name;
        TextPosition position;
        float width;
        float top;
    } cases[] = {
        {"end of a wrapped line", {10, 0, TextAffinity::Upstream}, 1, 0},
        {"start of the next line", {10, 0, TextAffinity::Downstream}, 0, -24},
        {"end of the last line", {19, 0}, 10, -24},
        {"a letter", {1, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SkRect glyph = document.getGlyphRect(c.position);
        if (c.width > 0) {
            EXPECT_FLOAT_EQ(glyph.width(), c.width);
        } else {
            EXPECT_GT(glyph.width(), 1);
        }
        EXPECT_FLOAT_EQ(glyph.fBottom, c.top);
        EXPECT_FLOAT_EQ(glyph.height(), 24);
        const SkRect caret = document.getCaretRect(c.position);
        EXPECT_FLOAT_EQ(caret.width(), 1);
        EXPECT_FLOAT_EQ(caret.fLeft, glyph.fLeft);
    }
    EXPECT_FLOAT_EQ(document.getGlyphRect({10, 0, TextAffinity::Downstream}).fLeft, 0);
    EXPECT_GT(document.getGlyphRect({10, 0, TextAffinity::Upstream}).fLeft, 50);

    // Trailing white space runs past the box: the rectangle stops at its edge.
    TextDocument spaces = documentOf("ab" + std::string(30, ' '));
    spaces.setBoxWidth(100);
    const SkRect edge = spaces.getGlyphRect({32, 0});
    EXPECT_FLOAT_EQ(edge.fLeft, 99);
    EXPECT_FLOAT_EQ(edge.fRight, 100);

    // Empty paragraphs: at 0 with auto width, else by the alignment.
    TextDocument empty;
    EXPECT_FLOAT_EQ(empty.getGlyphRect({}).fLeft, 0);
    EXPECT_FLOAT_EQ(empty.getGlyphRect({}).width(), 10);
    empty.setBoxWidth(200);
    empty.setHorizontalAlignment(orrery::HAlign::Right);
    EXPECT_FLOAT_EQ(empty.getGlyphRect({}).fLeft, 190);
    empty.setHorizontalAlignment(orrery::HAlign::Centre);
    EXPECT_FLOAT_EQ(empty.getGlyphRect({}).fLeft, 100);
}

TEST_F(TextCursorTest, Moves) {
    TextDocument document = documentOf("one two\nthree four five");
    document.setBoxWidth(100);
    document.reshapeText();
    ASSERT_EQ(document.getShapedParagraph(1).lines.size(), 2u);
    ASSERT_EQ(document.getShapedParagraph(1).lines[0].textEnd, 11u);
    const struct {
        TextNavigation move;
        TextPosition from;
        TextPosition to;
    } cases[] = {
        {TextNavigation::NextCharacter, {2, 1}, {3, 1}},
        {TextNavigation::NextCharacter, {7, 0}, {0, 1}},
        {TextNavigation::NextCharacter, {15, 1}, {15, 1}},
        {TextNavigation::PreviousCharacter, {0, 1}, {7, 0}},
        {TextNavigation::PreviousCharacter, {0, 0}, {0, 0}},
        {TextNavigation::NextWord, {1, 0}, {3, 0}},
        {TextNavigation::NextWord, {3, 0}, {7, 0}},
        {TextNavigation::NextWord, {7, 0}, {0, 1}},
        {TextNavigation::PreviousWord, {5, 0}, {4, 0}},
        {TextNavigation::PreviousWord, {0, 1}, {7, 0}},
        {TextNavigation::LineStart, {13, 1}, {11, 1}},
        {TextNavigation::LineStart, {2, 1}, {0, 1}},
        {TextNavigation::LineEnd, {2, 1}, {11, 1}},
        {TextNavigation::ParagraphStart, {5, 1}, {0, 1}},
        {TextNavigation::ParagraphEnd, {5, 1}, {15, 1}},
        {TextNavigation::DocumentStart, {5, 1}, {0, 0}},
        {TextNavigation::DocumentEnd, {1, 0}, {15, 1}},
        {TextNavigation::NextLine, {13, 1}, {15, 1}},
        {TextNavigation::PreviousLine, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("move " + std::to_string(static_cast<int>(c.move)) + " from " +
                     std::to_string(c.from.index) + ", " + std::to_string(c.from.paragraph));
        const TextPosition to = document.getNext(c.move, c.from);
        EXPECT_EQ(to.index, c.to.index);
        EXPECT_EQ(to.paragraph, c.to.paragraph);
    }
    EXPECT_EQ(document.getNext(TextNavigation::LineEnd, {2, 1}).affinity, TextAffinity::Upstream);

    // Line moves keep the caret's x, across paragraphs too.
    const TextPosition start{2, 1};
    const TextPosition up = document.getNext(TextNavigation::PreviousLine, start);
    EXPECT_EQ(up.paragraph, 0u);
    EXPECT_NEAR(document.getCaretRect(up).fLeft, document.getCaretRect(start).fLeft, 6);
    const TextPosition down = document.getNext(TextNavigation::NextLine, start);
    EXPECT_EQ(down.paragraph, 1u);
    EXPECT_GE(down.index, 11u);
    EXPECT_NEAR(document.getCaretRect(down).fLeft, document.getCaretRect(start).fLeft, 7);
}

TEST_F(TextCursorTest, HitTestsFindTheNearestBoundary) {
    TextDocument document = documentOf("ab\ncd");
    const SkRect b = document.getGlyphRect({1, 0});
    const float middleY = -b.centerY();
    EXPECT_EQ(document.getPosition({b.fLeft + 1, middleY}).index, 1u);
    EXPECT_EQ(document.getPosition({b.fRight - 1, middleY}).index, 2u);
    EXPECT_EQ(document.getPosition({b.fRight - 1, middleY}).affinity, TextAffinity::Upstream);
    EXPECT_EQ(document.getPosition({-50, -1000}).paragraph, 0u);
    TextPosition below = document.getPosition({0, 1000});
    document.fixupPosition(below);
    EXPECT_EQ(below, document.endPosition());
}

TEST_F(TextCursorTest, BackspaceDeletesAccentsOneCodePointAtATime) {
    const TextDocument document = documentOf("xe\xCC\x81y\nab\ncd");
    const struct {
        TextPosition from;
        TextPosition to;
    } cases[] = {
        {{4, 0}, {2, 0}}, // after the accent: only the accent
        {{5, 0}, {4, 0}}, // after a plain letter
        {{0, 2}, {2, 1}}, // joins paragraphs
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const TextPosition to = document.getNextOnBackspace(c.from);
        EXPECT_EQ(to.index, c.to.index);
        EXPECT_EQ(to.paragraph, c.to.paragraph);
    }
}

TEST_F(TextCursorTest, WordsAroundAPosition) {
    const TextDocument document = documentOf("hello world");
    const struct {
        size_t at;
        size_t start;
        size_t end;
    } cases[] = {{0, 0, 5}, {2, 0, 5}, {5, 0, 5}, {6, 6, 11}, {11, 6, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const auto [start, end] = document.getWordFromPosition({c.at, 0});
        EXPECT_EQ(start.index, c.start);
        EXPECT_EQ(end.index, c.end);
    }
}

TEST_F(TextCursorTest, SelectionsHaveOneRectanglePerCharacterAndBreak) {
    TextDocument document = documentOf("ab\ncd");
    const auto rects = document.getSelectionRects({1, 1}, {1, 0});
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_FLOAT_EQ(rects[1].width(), 10);
    EXPECT_TRUE(document.getSelectionRects({1, 0}, {1, 0}).empty());
}

TEST_F(TextCursorTest, RightToLeftClustersAreMirrored) {
    // Five Arabic letters: the first in the text is drawn rightmost.
    TextDocument document = documentOf("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "DejaVu Sans", "Book");
    const SkRect first = document.getGlyphRect({0, 0});
    const SkRect second = document.getGlyphRect({2, 0});
    const SkRect last = document.getGlyphRect({8, 0});
    EXPECT_GT(first.fLeft, second.fLeft);
    EXPECT_GT(second.fLeft, last.fLeft);
    const float y = -first.centerY();
    EXPECT_EQ(document.getPosition({first.fRight - 1, y}).index, 0u);
    EXPECT_EQ(document.getPosition({first.fLeft + 1, y}).index, 2u);
}

} // namespace

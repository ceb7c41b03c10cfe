#include "include/core/SkFont.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "include/core/SkTypeface.h"
#include "include/utils/SkTextUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

SkFont lato(float size) {
    return SkFont(SkTypeface::MakeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf"), size);
}

std::vector<SkGlyphID> glyphsOf(const SkFont& font, const void* text, size_t bytes, SkTextEncoding encoding) {
    std::vector<SkGlyphID> glyphs(font.countText(text, bytes, encoding));
    EXPECT_EQ(font.textToGlyphs(text, bytes, encoding, glyphs.data(), int(glyphs.size())),
              int(glyphs.size()));
    return glyphs;
}

TEST(SkFont, EveryEncodingGivesTheSameGlyphs) {
    const SkFont font = lato(12);
    const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC";
    const uint16_t utf16[] = {'A', 0xE9, 0x20AC};
    const int32_t utf32[] = {'A', 0xE9, 0x20AC};
    const std::vector<SkGlyphID> expected = glyphsOf(font, utf8.data(), utf8.size(), SkTextEncoding::kUTF8);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_NE(expected[0], 0);
    EXPECT_EQ(glyphsOf(font, utf16, sizeof utf16, SkTextEncoding::kUTF16), expected);
    EXPECT_EQ(glyphsOf(font, utf32, sizeof utf32, SkTextEncoding::kUTF32), expected);
    EXPECT_EQ(glyphsOf(font, expected.data(), expected.size() * 2, SkTextEncoding::kGlyphID), expected);
    const float width = font.measureText(utf8.data(), utf8.size(), SkTextEncoding::kUTF8);
    EXPECT_GT(width, 0);
    EXPECT_EQ(font.measureText(utf16, sizeof utf16, SkTextEncoding::kUTF16), width);
    EXPECT_EQ(font.measureText(expected.data(), expected.size() * 2, SkTextEncoding::kGlyphID), width);
}

TEST(SkFont, MalformedOrEmptyTextHasNoGlyphs) {
    const SkFont font = lato(12);
    struct Case {
        const char* what;
        std::string bytes;
        SkTextEncoding encoding;
    };
    const Case cases[] = {
        {"empty", "", SkTextEncoding::kUTF8},
        {"bad utf-8", "ok\xFF", SkTextEncoding::kUTF8},
        {"odd utf-16", std::string("A\0B", 3), SkTextEncoding::kUTF16},
        {"lone surrogate", std::string("\x00\xD8", 2), SkTextEncoding::kUTF16},
        {"utf-32 out of range", std::string("\x00\x00\x11\x00", 4), SkTextEncoding::kUTF32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkGlyphID glyphs[4] = {7, 7, 7, 7};
        EXPECT_EQ(font.textToGlyphs(c.bytes.data(), c.bytes.size(), c.encoding, glyphs, 4), 0);
        EXPECT_EQ(glyphs[0], 7);
        SkRect bounds = SkRect::MakeLTRB(1, 2, 3, 4);
        EXPECT_EQ(font.measureText(c.bytes.data(), c.bytes.size(), c.encoding, &bounds), 0);
        EXPECT_TRUE(bounds.isEmpty());
    }
    // Too small a buffer: the count comes back and nothing is written.
    SkGlyphID few[2] = {7, 7};
    EXPECT_EQ(font.textToGlyphs("abc", 3, SkTextEncoding::kUTF8, few, 2), 3);
    EXPECT_EQ(few[0], 7);
}

TEST(SkFont, MeasuresWithAdvancesAndBounds) {
    const SkFont font = lato(20);
    const std::string text = "Ta";
    const std::vector<SkGlyphID> glyphs = glyphsOf(font, text.data(), text.size(), SkTextEncoding::kUTF8);
    SkScalar widths[2];
    SkRect boxes[2];
    font.getWidths(glyphs.data(), 2, widths, boxes);
    SkRect bounds;
    // No kerning: the width is the plain sum of the advances.
    EXPECT_EQ(font.measureText(text.data(), text.size(), SkTextEncoding::kUTF8, &bounds),
              widths[0] + widths[1]);
    EXPECT_EQ(bounds.fLeft, boxes[0].fLeft);
    EXPECT_EQ(bounds.fRight, std::max(boxes[0].fRight, boxes[1].fRight + widths[0]));
    EXPECT_EQ(bounds.fTop, std::min(boxes[0].fTop, boxes[1].fTop));
    SkRect viaGetBounds[2];
    font.getBounds(glyphs.data(), 2, viaGetBounds, nullptr);
    EXPECT_EQ(viaGetBounds[1], boxes[1]);

    // A space has an advance but no ink.
    SkRect spaceBounds;
    EXPECT_GT(font.measureText(" ", 1, SkTextEncoding::kUTF8, &spaceBounds), 0);
    EXPECT_TRUE(spaceBounds.isEmpty());
    SkPath spacePath;
    EXPECT_TRUE(font.getPath(font.unicharToGlyph(' '), &spacePath));
    EXPECT_TRUE(spacePath.isEmpty());
}

TEST(SkFont, ScalesLinearlyWithSize) {
    // Unhinted, as outlines meant for scaling are.
    SkFont small = lato(10);
    small.setHinting(SkFontHinting::kNone);
    const SkFont large = small.makeWithSize(40);
    EXPECT_EQ(large.getSize(), 40);
    EXPECT_EQ(large.getTypeface(), small.getTypeface());
    const std::string text = "Scale";
    EXPECT_NEAR(large.measureText(text.data(), text.size(), SkTextEncoding::kUTF8),
                4 * small.measureText(text.data(), text.size(), SkTextEncoding::kUTF8), 1e-2f);
    SkFontMetrics smallMetrics;
    SkFontMetrics largeMetrics;
    const SkScalar smallSpacing = small.getMetrics(&smallMetrics);
    EXPECT_NEAR(large.getMetrics(&largeMetrics), 4 * smallSpacing, 1e-3f);
    EXPECT_NEAR(largeMetrics.fAscent, 4 * smallMetrics.fAscent, 1e-3f);
    EXPECT_NEAR(largeMetrics.fXHeight, 4 * smallMetrics.fXHeight, 1e-3f);
    EXPECT_LT(smallMetrics.fAscent, 0);
    EXPECT_GT(smallMetrics.fDescent, 0);
    EXPECT_GT(smallMetrics.fCapHeight, smallMetrics.fXHeight);
    SkScalar thickness = 0;
    EXPECT_TRUE(smallMetrics.hasUnderlineThickness(&thickness));
    EXPECT_GT(thickness, 0);
    EXPECT_GT(smallMetrics.fAvgCharWidth, 0);
    EXPECT_EQ(smallMetrics.fMaxCharWidth, smallMetrics.fXMax - smallMetrics.fXMin);

    SkPath smallQ;
    SkPath largeQ;
    ASSERT_TRUE(small.getPath(small.unicharToGlyph('Q'), &smallQ));
    ASSERT_TRUE(large.getPath(large.unicharToGlyph('Q'), &largeQ));
    ASSERT_EQ(smallQ.countPoints(), largeQ.countPoints());
    for (int i = 0; i < smallQ.countPoints(); ++i) {
        EXPECT_NEAR(largeQ.getPoint(i).fX, 4 * smallQ.getPoint(i).fX, 1e-4f);
        EXPECT_NEAR(largeQ.getPoint(i).fY, 4 * smallQ.getPoint(i).fY, 1e-4f);
    }
}

// Measurements are kept per size; sizes that come and go, more of them than are kept, must
// still measure as a typeface that saw only that size.
TEST(SkFont, SharedTypefaceMeasuresEverySizeAsAFreshOne) {
    const sk_sp<SkTypeface> shared =
        SkTypeface::MakeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf");
    const std::string text = "Wavy";
    const auto measure = [&text](const SkFont& font) {
        SkRect bounds;
        const float width = font.measureText(text.data(), text.size(), SkTextEncoding::kUTF8, &bounds);
        SkFontMetrics metrics;
        font.getMetrics(&metrics);
        SkPath path;
        font.getPath(font.unicharToGlyph('W'), &path);
        return std::make_tuple(width, bounds.fLeft, bounds.fTop, bounds.fRight, metrics.fAscent,
                               path.getBounds().fRight);
    };
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 70; ++step) {
            const float size = 6.0f + 3.5f * step;
            SCOPED_TRACE(size);
            SkFont font(shared, size);
            font.setEmbolden(step % 3 == 0);
            SkFont fresh(SkTypeface::MakeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf"), size);
            fresh.setEmbolden(step % 3 == 0);
            EXPECT_EQ(measure(font), measure(fresh));
        }
    }
}

TEST(SkFont, SettingsAndEquality) {
    SkFont font;
    EXPECT_EQ(font.getSize(), 12);
    EXPECT_EQ(font.getScaleX(), 1);
    EXPECT_EQ(font.getSkewX(), 0);
    EXPECT_EQ(font.getHinting(), SkFontHinting::kNormal);
    EXPECT_EQ(font.getEdging(), SkFont::Edging::kAntiAlias);
    EXPECT_TRUE(font.isBaselineSnap());
    EXPECT_FALSE(font.isSubpixel() || font.isLinearMetrics() || font.isEmbolden());
    EXPECT_FALSE(font.getTypeface());
    EXPECT_EQ(font.refTypefaceOrDefault()->uniqueID(), SkTypeface::MakeDefault()->uniqueID());

    // Sizes that are not at least 0 become 0, in the constructor and in setSize.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (const float size : {-3.0f, kNaN}) {
        SCOPED_TRACE(size);
        SkFont sized = font;
        sized.setSize(size);
        EXPECT_EQ(sized.getSize(), 0);
        EXPECT_EQ(font.makeWithSize(size).getSize(), 0);
        EXPECT_EQ(SkFont(nullptr, size).getSize(), 0);
    }

    const SkFont plain = font;
    EXPECT_EQ(font, plain);
    const std::function<void(SkFont&)> changes[] = {
        [](SkFont& f) { f.setSize(13); },
        [](SkFont& f) { f.setScaleX(1.5f); },
        [](SkFont& f) { f.setSkewX(-0.25f); },
        [](SkFont& f) { f.setHinting(SkFontHinting::kNone); },
        [](SkFont& f) { f.setSubpixel(true); },
        [](SkFont& f) { f.setLinearMetrics(true); },
        [](SkFont& f) { f.setBaselineSnap(false); },
        [](SkFont& f) { f.setEmbolden(true); },
        [](SkFont& f) { f.setEdging(SkFont::Edging::kAlias); },
        [](SkFont& f) { f.setTypeface(SkTypeface::MakeDefault()); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        SkFont changed = plain;
        changes[i](changed);
        EXPECT_NE(changed, plain);
    }
}

TEST(SkFont, PathsComeWithTheMatrixThatScalesThem) {
    const SkFont font = lato(128);
    const SkGlyphID glyphs[] = {font.unicharToGlyph('o'), font.unicharToGlyph(' ')};
    struct Seen {
        bool hasPath;
        SkScalar scale;
    };
    std::vector<Seen> seen;
    font.getPaths(
        glyphs, 2,
        [](const SkPath* path, const SkMatrix& mx, void* context) {
            static_cast<std::vector<Seen>*>(context)->push_back({path != nullptr, mx.getScaleX()});
        },
        &seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].hasPath);
    EXPECT_EQ(seen[0].scale, 2); // outlines are made at 64 and scaled to 128

    // Text outlines start at the given origin.
    SkPath path;
    SkTextUtils::GetPath("o", 1, SkTextEncoding::kUTF8, 100, 50, font, &path);
    SkPath glyph;
    font.getPath(glyphs[0], &glyph);
    EXPECT_NEAR(path.getBounds().fLeft, glyph.getBounds().fLeft + 100, 1e-3f);
    EXPECT_NEAR(path.getBounds().fBottom, glyph.getBounds().fBottom + 50, 1e-3f);
    SkTextUtils::GetPath("", 0, SkTextEncoding::kUTF8, 0, 0, font, &path);
    EXPECT_TRUE(path.isEmpty());
}

} // namespace

#include "include/core/SkTypeface.h"
#include "include/core/SkData.h"
#include "include/core/SkFont.h"
#include "include/core/SkFontMgr.h"
#include "include/core/SkPath.h"
#include "include/core/SkStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

const char* kLatoRegular = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
// A variable font with one axis, wght 100..900 (default 400), from fonts-inter-variable.
const char* kInterVariable = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf";

using Coordinate = SkFontArguments::VariationPosition::Coordinate;
using Axis = SkFontParameters::Variation::Axis;

std::vector<Coordinate> positionOf(const SkTypeface& typeface) {
    std::vector<Coordinate> position(typeface.getVariationDesignPosition(nullptr, 0));
    EXPECT_EQ(typeface.getVariationDesignPosition(position.data(), int(position.size())),
              int(position.size()));
    return position;
}

float advanceOf(const sk_sp<SkTypeface>& typeface, SkUnichar c) {
    const SkFont font(typeface, 100);
    const SkGlyphID glyph = font.unicharToGlyph(c);
    SkScalar width = 0;
    font.getWidths(&glyph, 1, &width);
    return width;
}

TEST(SkTypeface, ReadsTablesOfTheFontFile) {
    const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(kLatoRegular);
    ASSERT_TRUE(typeface);
    const int count = typeface->countTables();
    ASSERT_GT(count, 0);
    std::vector<SkFontTableTag> tags(count);
    ASSERT_EQ(typeface->getTableTags(tags.data()), count);
    for (SkFontTableTag wanted : {SkSetFourByteTag('c', 'm', 'a', 'p'), SkSetFourByteTag('g', 'l', 'y', 'f'),
                                  SkSetFourByteTag('n', 'a', 'm', 'e')}) {
        EXPECT_NE(std::find(tags.begin(), tags.end(), wanted), tags.end()) << wanted;
    }

    const SkFontTableTag head = SkSetFourByteTag('h', 'e', 'a', 'd');
    ASSERT_EQ(typeface->getTableSize(head), 54u);
    std::vector<uint8_t> table(54);
    ASSERT_EQ(typeface->getTableData(head, 0, table.size(), table.data()), 54u);
    EXPECT_EQ((table[12] << 24) | (table[13] << 16) | (table[14] << 8) | table[15],
              0x5F0F3CF5); // magic number
    EXPECT_EQ((table[18] << 8) | table[19], typeface->getUnitsPerEm());

    // Reads are clamped to the table and never run past it.
    uint8_t tail[8] = {};
    EXPECT_EQ(typeface->getTableData(head, 50, sizeof tail, tail), 4u);
    EXPECT_EQ(tail[0], table[50]);
    EXPECT_EQ(typeface->getTableData(head, 54, sizeof tail, tail), 0u);
    EXPECT_EQ(typeface->getTableData(head, 60, sizeof tail, tail), 0u);
    EXPECT_EQ(typeface->getTableSize(SkSetFourByteTag('z', 'z', 'z', 'z')), 0u);
}

TEST(SkTypeface, MapsCharactersAndGlyphsBothWays) {
    const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(kLatoRegular);
    ASSERT_TRUE(typeface);
    const SkUnichar characters[] = {'A', 'z', 0xE9, 0x20AC, 0x05D0, -5};
    SkGlyphID glyphs[std::size(characters)];
    typeface->unicharsToGlyphs(characters, int(std::size(characters)), glyphs);
    std::vector<SkUnichar> toUnicode(typeface->countGlyphs());
    typeface->getGlyphToUnicodeMap(toUnicode.data());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(characters[i]);
        ASSERT_NE(glyphs[i], 0);
        EXPECT_EQ(toUnicode[glyphs[i]], characters[i]);
        EXPECT_EQ(typeface->unicharToGlyph(characters[i]), glyphs[i]);
    }
    EXPECT_EQ(glyphs[4], 0); // Hebrew is not in Lato
    EXPECT_EQ(glyphs[5], 0);
}

TEST(SkTypeface, OpensItsFontData) {
    const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(kLatoRegular);
    ASSERT_TRUE(typeface);
    int index = -1;
    const std::unique_ptr<SkStreamAsset> stream = typeface->openStream(&index);
    ASSERT_TRUE(stream);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(stream->getLength(), std::filesystem::file_size(kLatoRegular));
    const sk_sp<SkTypeface> again = SkFontMgr::RefDefault()->makeFromStream(typeface->openStream(nullptr));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->countGlyphs(), typeface->countGlyphs());
    const SkRect bounds = typeface->getBounds();
    EXPECT_LT(bounds.fLeft, 0);
    EXPECT_LT(bounds.fTop, -0.9f);
    EXPECT_GT(bounds.fRight, 1);
    EXPECT_GT(bounds.fBottom, 0.1f);
}

TEST(SkTypeface, StaticFontsHaveNoAxes) {
    const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(kLatoRegular);
    ASSERT_TRUE(typeface);
    EXPECT_EQ(typeface->getVariationDesignParameters(nullptr, 0), 0);
    EXPECT_EQ(typeface->getVariationDesignPosition(nullptr, 0), 0);
    const sk_sp<SkTypeface> empty = SkTypeface::MakeEmpty();
    EXPECT_EQ(empty->countGlyphs(), 0);
    EXPECT_EQ(empty->getTableSize(SkSetFourByteTag('n', 'a', 'm', 'e')), 0u);
    EXPECT_EQ(empty->unicharToGlyph('A'), 0);
    EXPECT_FALSE(empty->openStream(nullptr));
}

class VariableTypeface : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kInterVariable)) {
            GTEST_SKIP() << "needs " << kInterVariable << " (fonts-inter-variable)";
        }
        typeface = SkTypeface::MakeFromFile(kInterVariable);
        ASSERT_TRUE(typeface);
    }

    sk_sp<SkTypeface> made(std::vector<Coordinate> coordinates) const {
        return SkFontMgr::RefDefault()->makeFromStream(
            typeface->openStream(nullptr),
            SkFontArguments().setVariationDesignPosition({coordinates.data(), int(coordinates.size())}));
    }

    sk_sp<SkTypeface> typeface;
};

TEST_F(VariableTypeface, ReportsItsAxesAndPosition) {
    ASSERT_EQ(typeface->getVariationDesignParameters(nullptr, 0), 1);
    Axis too[1];
    EXPECT_EQ(typeface->getVariationDesignParameters(too, 0), 1); // too small: counted, not written
    Axis axes[1];
    ASSERT_EQ(typeface->getVariationDesignParameters(axes, 1), 1);
    EXPECT_EQ(axes[0].tag, SkSetFourByteTag('w', 'g', 'h', 't'));
    EXPECT_EQ(axes[0].min, 100);
    EXPECT_EQ(axes[0].def, 400);
    EXPECT_EQ(axes[0].max, 900);
    EXPECT_FALSE(axes[0].isHidden());
    const std::vector<Coordinate> position = positionOf(*typeface);
    ASSERT_EQ(position.size(), 1u);
    EXPECT_EQ(position[0].axis, SkSetFourByteTag('w', 'g', 'h', 't'));
    EXPECT_EQ(position[0].value, 400);
}

TEST_F(VariableTypeface, PlacesFacesAtRequestedPositions) {
    const SkFourByteTag wght = SkSetFourByteTag('w', 'g', 'h', 't');
    struct Case {
        std::vector<Coordinate> coordinates;
        float expected;
    };
    const Case cases[] = {
        {{{wght, 700}}, 700},
        {{{wght, 250.5f}}, 250.5f},
        {{{wght, 2000}}, 900},          // pinned to the axis
        {{{wght, 50}}, 100},            // pinned to the axis
        {{{wght, -1.4e14f}}, 100},      // far out, pinned all the same
        {{{wght, std::nanf("")}}, 100}, // NaN goes to the minimum, as in skia
        {{{wght, INFINITY}}, 900},
        {{{wght, 300}, {wght, 600}}, 600},                   // the last of a tag wins
        {{{SkSetFourByteTag('w', 'd', 't', 'h'), 80}}, 400}, // not an axis of the font
        {{}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const sk_sp<SkTypeface> placed = made(c.coordinates);
        ASSERT_TRUE(placed);
        const std::vector<Coordinate> position = positionOf(*placed);
        ASSERT_EQ(position.size(), 1u);
        EXPECT_NEAR(position[0].value, c.expected, 1e-3f);
        EXPECT_NE(placed->uniqueID(), typeface->uniqueID());
    }
    // Heavier faces have wider glyphs.
    EXPECT_GT(advanceOf(made({{wght, 900}}), 'm'), advanceOf(made({{wght, 100}}), 'm'));
}

TEST_F(VariableTypeface, ClonesKeepTheAxesTheyDoNotName) {
    const SkFourByteTag wght = SkSetFourByteTag('w', 'g', 'h', 't');
    const sk_sp<SkTypeface> bold = made({{wght, 700}});
    ASSERT_TRUE(bold);
    const sk_sp<SkTypeface> same = bold->makeClone(SkFontArguments());
    ASSERT_TRUE(same);
    EXPECT_EQ(positionOf(*same)[0].value, 700);
    const Coordinate light{wght, 300};
    const sk_sp<SkTypeface> lighter =
        bold->makeClone(SkFontArguments().setVariationDesignPosition({&light, 1}));
    ASSERT_TRUE(lighter);
    EXPECT_EQ(positionOf(*lighter)[0].value, 300);
    EXPECT_EQ(positionOf(*bold)[0].value, 700);
    SkString family;
    lighter->getFamilyName(&family);
    EXPECT_STREQ(family.c_str(), "Inter");
}

TEST_F(VariableTypeface, NamedInstancesComeFromTheFontManager) {
    const sk_sp<SkFontStyleSet> set = SkFontMgr::RefDefault()->matchFamily("Inter");
    bool sawBold = false;
    for (int i = 0; i < set->count(); ++i) {
        SkFontStyle style;
        SkString name;
        set->getStyle(i, &style, &name);
        if (!name.equals("Bold") || style.slant() != SkFontStyle::kUpright_Slant) {
            continue;
        }
        sawBold = true;
        const sk_sp<SkTypeface> instance = set->createTypeface(i);
        ASSERT_TRUE(instance);
        const std::vector<Coordinate> position = positionOf(*instance);
        ASSERT_FALSE(position.empty());
        EXPECT_EQ(position[0].axis, SkSetFourByteTag('w', 'g', 'h', 't'));
        EXPECT_EQ(position[0].value, 700);

        // Rebuilt from its data at its own position, as typefaces with other axis values are.
        int index = -1;
        std::unique_ptr<SkStreamAsset> stream = instance->openStream(&index);
        EXPECT_EQ(index, 0);
        const sk_sp<SkTypeface> rebuilt = SkFontMgr::RefDefault()->makeFromStream(
            std::move(stream), SkFontArguments().setCollectionIndex(index).setVariationDesignPosition(
                                   {position.data(), int(position.size())}));
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(positionOf(*rebuilt)[0].value, 700);
        EXPECT_EQ(advanceOf(rebuilt, 'm'), advanceOf(instance, 'm'));
    }
    EXPECT_TRUE(sawBold);
}

// Typefaces are shared between threads; every use of the face is serialised.
TEST(SkTypeface, SharedTypefaceGivesTheSameResultsOnEveryThread) {
    const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(kLatoRegular);
    ASSERT_TRUE(typeface);
    const std::string text = "Quartz glyph jocks vex wafting zebras";
    const auto measure = [&](float size) {
        const SkFont font(typeface, size);
        SkRect bounds;
        const float width = font.measureText(text.data(), text.size(), SkTextEncoding::kUTF8, &bounds);
        SkPath path;
        font.getPath(font.unicharToGlyph('Q'), &path);
        return std::make_tuple(width, bounds.fLeft, bounds.fTop, bounds.fRight, bounds.fBottom,
                               path.countPoints());
    };
    constexpr int kThreads = 8;
    std::vector<decltype(measure(1.0f))> expected;
    for (int t = 0; t < kThreads; ++t) {
        expected.push_back(measure(10.0f + t));
    }
    std::vector<decltype(measure(1.0f))> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                results[t] = measure(10.0f + t);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(results, expected);
}

} // namespace

// The fontconfig-backed font manager on the fonts scripts/setup installs.
#include "include/core/SkFontMgr.h"
#include "include/core/SkData.h"
#include "include/core/SkFont.h"
#include "include/core/SkStream.h"
#include "include/core/SkString.h"
#include "include/core/SkTypeface.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* kLatoRegular = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

std::string familyOf(const sk_sp<SkTypeface>& typeface) {
    SkString name;
    typeface->getFamilyName(&name);
    return name.c_str();
}

TEST(SkFontMgr, ListsEachInstalledFamilyOnce) {
    const sk_sp<SkFontMgr> manager = SkFontMgr::RefDefault();
    std::vector<std::string> families;
    for (int i = 0; i < manager->countFamilies(); ++i) {
        SkString name;
        manager->getFamilyName(i, &name);
        families.emplace_back(name.c_str());
    }
    for (const char* expected : {"Lato", "DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Cantarell"}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(std::count(families.begin(), families.end(), expected), 1);
    }
    SkString outOfRange("unchanged");
    manager->getFamilyName(manager->countFamilies(), &outOfRange);
    EXPECT_TRUE(outOfRange.isEmpty());
}

TEST(SkFontMgr, StyleSetOfAFamilyHoldsItsStyles) {
    const sk_sp<SkFontStyleSet> set = SkFontMgr::RefDefault()->matchFamily("Lato");
    ASSERT_GE(set->count(), 4);
    bool sawRegular = false;
    bool sawBoldItalic = false;
    for (int i = 0; i < set->count(); ++i) {
        SkFontStyle style;
        SkString name;
        set->getStyle(i, &style, &name);
        const sk_sp<SkTypeface> typeface = set->createTypeface(i);
        ASSERT_TRUE(typeface) << name.c_str();
        EXPECT_EQ(familyOf(typeface), "Lato");
        EXPECT_EQ(typeface->fontStyle(), style) << name.c_str();
        if (name.equals("Regular")) {
            sawRegular = true;
            EXPECT_EQ(style, SkFontStyle::Normal());
        }
        if (name.equals("Bold Italic")) {
            sawBoldItalic = true;
            EXPECT_EQ(style, SkFontStyle::BoldItalic());
        }
    }
    EXPECT_TRUE(sawRegular);
    EXPECT_TRUE(sawBoldItalic);
}

TEST(SkFontMgr, StyleSetMatchesTheClosestStyle) {
    const sk_sp<SkFontStyleSet> set = SkFontMgr::RefDefault()->matchFamily("DejaVu Sans");
    struct Case {
        SkFontStyle wanted;
        int weight;
        SkFontStyle::Slant slant;
    };
    const Case cases[] = {
        {SkFontStyle::Normal(), 400, SkFontStyle::kUpright_Slant},
        {SkFontStyle::Bold(), 700, SkFontStyle::kUpright_Slant},
        {SkFontStyle(800, 5, SkFontStyle::kUpright_Slant), 700, SkFontStyle::kUpright_Slant},
        {SkFontStyle(450, 5, SkFontStyle::kUpright_Slant), 400, SkFontStyle::kUpright_Slant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted.weight());
        const sk_sp<SkTypeface> typeface = set->matchStyle(c.wanted);
        ASSERT_TRUE(typeface);
        EXPECT_EQ(typeface->fontStyle().weight(), c.weight);
        EXPECT_EQ(typeface->fontStyle().slant(), c.slant);
    }
}

TEST(SkFontMgr, UnknownFamilyGivesAnEmptySet) {
    const sk_sp<SkFontStyleSet> set = SkFontMgr::RefDefault()->matchFamily("No Such Family");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->count(), 0);
    EXPECT_FALSE(set->matchStyle(SkFontStyle::Normal()));
    EXPECT_FALSE(set->createTypeface(0));
}

TEST(SkFontMgr, MatchesFamilyAndStyleIncludingMetricAliases) {
    struct Case {
        const char* family;
        SkFontStyle style;
        const char* expectedFamily; // null: no match
        int expectedWeight;
    };
    const Case cases[] = {
        {"Lato", SkFontStyle::Normal(), "Lato", 400},
        {"lato", SkFontStyle::Bold(), "Lato", 700},
        {"DejaVu Serif", SkFontStyle::Bold(), "DejaVu Serif", 700},
        {"Arial", SkFontStyle::Normal(), "Liberation Sans", 400},
        {"No Such Family", SkFontStyle::Normal(), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const sk_sp<SkTypeface> typeface = SkFontMgr::RefDefault()->matchFamilyStyle(c.family, c.style);
        if (!c.expectedFamily) {
            EXPECT_FALSE(typeface);
            continue;
        }
        ASSERT_TRUE(typeface);
        EXPECT_EQ(familyOf(typeface), c.expectedFamily);
        EXPECT_EQ(typeface->fontStyle().weight(), c.expectedWeight);
    }
}

TEST(SkFontMgr, InstalledFacesAreSharedAndTheDefaultIsLato) {
    const sk_sp<SkTypeface> byName = SkTypeface::MakeFromName("Lato", SkFontStyle::Normal());
    const sk_sp<SkTypeface> again = SkFontMgr::RefDefault()->matchFamilyStyle("Lato", SkFontStyle::Normal());
    const sk_sp<SkTypeface> builtIn = SkTypeface::MakeDefault();
    ASSERT_TRUE(byName && again && builtIn);
    EXPECT_EQ(byName->uniqueID(), again->uniqueID());
    EXPECT_EQ(builtIn->uniqueID(), byName->uniqueID());
    EXPECT_EQ(familyOf(builtIn), "Lato");
    EXPECT_EQ(builtIn->fontStyle(), SkFontStyle::Normal());

    // Unknown names fall back to the built-in family; a font without typeface draws with it.
    const sk_sp<SkTypeface> unknown = SkTypeface::MakeFromName("Segoe UI Emoji", SkFontStyle::Normal());
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->uniqueID(), builtIn->uniqueID());
    EXPECT_EQ(SkFont().unicharToGlyph('A'), builtIn->unicharToGlyph('A'));

    // Fonts loaded from files are typefaces of their own.
    const sk_sp<SkTypeface> fromFile = SkTypeface::MakeFromFile(kLatoRegular);
    ASSERT_TRUE(fromFile);
    EXPECT_NE(fromFile->uniqueID(), builtIn->uniqueID());
    EXPECT_EQ(familyOf(fromFile), "Lato");
    EXPECT_EQ(fromFile->fontStyle(), SkFontStyle::Normal());
}

TEST(SkFontMgr, FallsBackByCharacter) {
    struct Case {
        const char* family;
        SkUnichar character;
        bool found;
    };
    const Case cases[] = {
        {"Lato", 'A', true},       {"Lato", 0x05D0, true}, // Hebrew alef: not in Lato
        {"Lato", 0x2603, true},                            // snowman
        {nullptr, 0x0416, true},                           // Cyrillic Zhe, no family asked
        {"Lato", 0x10FFFD, false},                         // private use: no installed font has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        const sk_sp<SkTypeface> typeface = SkFontMgr::RefDefault()->matchFamilyStyleCharacter(
            c.family, SkFontStyle::Normal(), nullptr, 0, c.character);
        EXPECT_EQ(static_cast<bool>(typeface), c.found);
        if (typeface) {
            EXPECT_NE(typeface->unicharToGlyph(c.character), 0);
        }
    }
    const char* language[] = {"en-US"};
    const sk_sp<SkTypeface> latin =
        SkFontMgr::RefDefault()->matchFamilyStyleCharacter("Lato", SkFontStyle::Bold(), language, 1, 'x');
    ASSERT_TRUE(latin);
    EXPECT_EQ(familyOf(latin), "Lato");
    EXPECT_EQ(latin->fontStyle().weight(), 700);
}

TEST(SkFontMgr, MakesTypefacesFromFilesDataAndStreams) {
    const sk_sp<SkFontMgr> manager = SkFontMgr::RefDefault();
    const sk_sp<SkData> bytes = SkData::MakeFromFileName(kLatoRegular);
    ASSERT_TRUE(bytes);
    const sk_sp<SkTypeface> fromFile = manager->makeFromFile(kLatoRegular);
    const sk_sp<SkTypeface> fromData = manager->makeFromData(bytes);
    const sk_sp<SkTypeface> fromStream = manager->makeFromStream(SkMemoryStream::Make(bytes));
    const sk_sp<SkTypeface> fromArguments =
        manager->makeFromStream(SkMemoryStream::Make(bytes), SkFontArguments().setCollectionIndex(0));
    for (const sk_sp<SkTypeface>& typeface : {fromFile, fromData, fromStream, fromArguments}) {
        ASSERT_TRUE(typeface);
        EXPECT_EQ(familyOf(typeface), "Lato");
        EXPECT_EQ(typeface->countGlyphs(), fromFile->countGlyphs());
        EXPECT_EQ(typeface->unicharToGlyph('Q'), fromFile->unicharToGlyph('Q'));
    }

    // What cannot be a font gives no typeface.
    const std::string notAFont = "this is not a font file";
    EXPECT_FALSE(manager->makeFromFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(manager->makeFromFile(nullptr));
    EXPECT_FALSE(manager->makeFromData(SkData::MakeWithCopy(notAFont.data(), notAFont.size())));
    EXPECT_FALSE(manager->makeFromData(SkData::MakeEmpty()));
    EXPECT_FALSE(manager->makeFromData(nullptr));
    EXPECT_FALSE(manager->makeFromStream(nullptr));
    EXPECT_FALSE(manager->makeFromFile(kLatoRegular, 1)); // a single-face file has no face 1
    EXPECT_FALSE(manager->makeFromFile(kLatoRegular, -1));
}

} // namespace

#include "core/util/ColorParse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ColorParse, ReadsNamesAndHexadecimalForms) {
    const struct {
        const char* text;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"", std::nullopt},
        {"red", 0xFFFF0000u},
        {"#f00", 0xFFFF0000u},
        {"#ff0000", 0xFFFF0000u},
        {"ff0000", 0xFFFF0000u},
        {"#FFFF0000", 0xFFFF0000u},
        {"#80FF0000", 0x80FF0000u},
        {"#ff00", std::nullopt},
        {"transparent", std::nullopt},
        {"fed", 0xFFFFEEDDu},
        {"abc", 0xFFAABBCCu},
        {"tan", 0xFFD2B48Cu},
        {"DARKBLUE", 0x000000DAu},
        {"#zzz", 0xFF000000u},
        {"   ", 0xFF000000u},
        {"Dark Slate Blue", 0xFF483D8Bu},
        {"darkSlateBlue", 0xFF483D8Bu},
        {"DarkSlateBlue", 0xFF483D8Bu},
        {"  dark slate blue 2  ", 0xFF483D8Bu},
        {"grey", 0xFF808080u},
        {"rebeccapurple", 0xFF663399u},
        {"light goldenrod yellow", 0xFFFAFAD2u},
        {"a b c d", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const std::optional<Color> colour = orrery::parseColor(test.text);
        ASSERT_EQ(colour.has_value(), test.expected.has_value());
        if (colour)
            EXPECT_EQ(colour->argb, *test.expected);
        EXPECT_EQ(orrery::parseColorOrBlack(test.text).argb, test.expected.value_or(0xFF000000u));
    }
}

TEST(ColorParse, HexadecimalReadStopsAtTheFirstOtherCharacter) {
    EXPECT_EQ(orrery::stringToHex("  0x1fz"), 0x1Fu);
    EXPECT_EQ(orrery::stringToHex("zz"), 0u);
    EXPECT_EQ(orrery::stringToHex(""), 0u);
}

} // namespace

TEST(ColorParse, ColourTextReadsBackAsTheSameColour) {
    const struct {
        std::uint32_t argb;
        const char* text;
    } cases[] = {
        {0xFFC4C4C4u, "FFC4C4C4"},
        {0x0A123456u, "0A123456"},
        {0x00000000u, "00000000"},
        {0x00FF0000u, "00FF0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::colorToString(Color(c.argb)), c.text);
        EXPECT_EQ(orrery::parseColorOrBlack(orrery::colorToString(Color(c.argb))).argb, c.argb);
    }
}

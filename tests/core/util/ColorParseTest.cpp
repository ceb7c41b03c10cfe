#include "core/util/ColorParse.h"

#include <gtest/gtest.h>

#include <cctype>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

TEST(ColorParse, HexadecimalAndRgbaTexts) {
    EXPECT_EQ(orrery::hexToString(0), "0");
    EXPECT_EQ(orrery::hexToString(0xFFFF0000u), "FFFF0000");
    EXPECT_EQ(orrery::hexToString(0x0F000000u), "F000000");
    EXPECT_EQ(orrery::colorToRGBAString(Color(0xFFFF0000u)), "rgba(255,0,0,255)");
    EXPECT_EQ(orrery::colorToRGBAString(Color::fromArgb(128, 1, 2, 3)), "rgba(1,2,3,128)");
    std::ostringstream stream;
    orrery::operator<<(stream, Color::fromArgb(0, 10, 20, 30)) << ";";
    EXPECT_EQ(stream.str(), "rgba(10,20,30,0);");
}

TEST(ColorParse, NameListHoldsEveryKeywordInItsOrder) {
    const auto& list = orrery::colorNameList;
    ASSERT_EQ(list.size(), 148u);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(list.front(), Row("alice blue", "#f0f8ff"));
    EXPECT_EQ(list.back(), Row("yellow green", "#9acd32"));
    EXPECT_EQ(list[24], Row("dark gray", "#a9a9a9"));
    EXPECT_EQ(list[26], Row("dark gray", "#a9a9a9"));
    EXPECT_EQ(list[119], Row("rebecca purple", "#663399"));
    EXPECT_EQ(list[93], Row("medium springgreen", "#00fa9a"));
    // Every row names a colour that parsing knows, under the same value.
    for (const auto& [name, hex] : list) {
        SCOPED_TRACE(name);
        EXPECT_EQ(orrery::parseColor(name).value_or(Color(0)).argb, orrery::parseColorOrBlack(hex).argb);
    }
}

// The name rule is the regular expression
// ^\s*([A-Z]?[a-z]+)\s*([A-Z]?[a-z]*)\s*([A-Z]?[a-z]*)\s*([0-9]*)\s*$; it is matched by hand because
// the standard library's matcher recurses once per character. Every text of up to five characters
// over a small alphabet agrees with the standard matcher.
TEST(ColorParse, NameWordsAgreeWithTheRegularExpression) {
    const std::regex pattern(R"(^\s*([A-Z]?[a-z]+)\s*([A-Z]?[a-z]*)\s*([A-Z]?[a-z]*)\s*([0-9]*)\s*$)");
    const std::string alphabet = "aBb 1\t\xC3";
    std::vector<std::string> texts = {""};
    for (std::size_t begin = 0, length = 0; length < 5; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet)
                texts.push_back(texts[i] + c);
        begin = end;
    }
    for (const std::string& text : texts) {
        std::smatch match;
        std::optional<std::string> expected;
        if (std::regex_match(text, match, pattern)) {
            std::string joined = match.str(1) + match.str(2) + match.str(3);
            for (char& c : joined)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            expected = joined;
        }
        ASSERT_EQ(orrery::colorNameWords(text), expected) << '"' << text << '"';
    }
}

TEST(ColorParse, MegabyteTextsGiveNoColourWithoutCrashing) {
    const std::size_t size = 1 << 20;
    for (const std::string& text :
         {std::string(size, 'a'), "#" + std::string(size, 'f'), std::string(size, ' '),
          "Dark " + std::string(size, '7'), std::string(size / 2, 'a') + "BB"}) {
        EXPECT_FALSE(orrery::parseColor(text).has_value());
        EXPECT_EQ(orrery::parseColorOrBlack(text).argb, 0xFF000000u);
    }
    EXPECT_EQ(orrery::parseColor("red" + std::string(size, ' ')).value_or(Color(0)).argb, 0xFFFF0000u);
}

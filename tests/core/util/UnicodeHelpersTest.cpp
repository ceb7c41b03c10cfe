#include "core/util/UnicodeHelpers.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <algorithm>

namespace {

TEST(UnicodeHelpers, CaseMappingMayChangeLength) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"straße", "STRASSE", "straße"},
        {"Ärger über Öl", "ÄRGER ÜBER ÖL", "ärger über öl"},
        {"", "", ""},
        {"a\xff", "A\xef\xbf\xbd", "a\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::toUpperUnicodeString(c.text), c.upper);
        EXPECT_EQ(orrery::toLowerUnicodeString(c.text), c.lower);
    }
}

TEST(UnicodeHelpers, ViewsAreReadOnlyToTheirEnd) {
    const std::string sentence = "the cat sat";
    const std::string_view word = std::string_view(sentence).substr(4, 3);
    EXPECT_EQ(orrery::toUpperUnicodeString(word), "CAT");
    EXPECT_EQ(orrery::toLowerUnicodeString(std::string_view("ABC", 2)), "ab");
    EXPECT_FALSE(orrery::isAlphaUnicode(std::string_view(sentence).substr(3, 0)));
    EXPECT_FALSE(orrery::isPunctUnicode(std::string_view("!", 0)));
}

TEST(UnicodeHelpers, CharacterTestsReadTheFirstCodePoint) {
    struct Case {
        std::string_view text;
        bool alpha;
        bool punct;
    };
    const Case cases[] = {
        {"", false, false},       {"a1", true, false},    {"é", true, false},
        {"«quote»", false, true}, {"1a", false, false},   {"¿qué", false, true},
        {" a", false, false},     {"\xff", false, false}, {"Ωmega", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::isAlphaUnicode(c.text), c.alpha);
        EXPECT_EQ(orrery::isPunctUnicode(c.text), c.punct);
    }
}

TEST(UnicodeHelpers, SubstringsOfUnicodeStrings) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8("héllo wörld");
    EXPECT_EQ(orrery::subStringToUTF8(text, 1, 4), "éllo");
    EXPECT_EQ(orrery::subStringToUTF8(text, 6, 100), "wörld");
    EXPECT_EQ(orrery::subStringToUTF8(text, -3, 2), "hé");
    EXPECT_EQ(orrery::frontToUTF8(text, 2), "hé");
    EXPECT_EQ(orrery::backToUTF8(text, 4), "örld");
    EXPECT_EQ(orrery::backToUTF8(text, 50), "héllo wörld");
    // Characters outside the Basic Multilingual Plane count once.
    const icu::UnicodeString emoji = icu::UnicodeString::fromUTF8("a😀b😀");
    EXPECT_EQ(orrery::frontToUTF8(emoji, 2), "a😀");
    EXPECT_EQ(orrery::backToUTF8(emoji, 2), "b😀");
}

TEST(UnicodeHelpers, CodePointStepping) {
    const std::string text = "añob";
    EXPECT_EQ(orrery::utf8_next(text.begin(), text.end(), 2) - text.begin(), 3);
    EXPECT_EQ(orrery::utf8_next(text.end(), text.begin(), -3) - text.begin(), 1);
    const std::string_view view = text;
    EXPECT_EQ(orrery::utf8_next(view.begin(), view.end(), 4), view.end());
    EXPECT_THROW(orrery::utf8_next(view.begin(), view.end(), 5), utf8::not_enough_room);
    const std::string broken = "a\xffz";
    EXPECT_THROW(orrery::utf8_next(broken.begin(), broken.end(), 2), utf8::invalid_utf8);

    struct Case {
        uint64_t start;
        uint64_t end;
        bool inclusive;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, false, "ñ"}, {1, 2, true, "ño"}, {2, 1, false, ""}, {0, 4, false, "añob"}, {3, 3, true, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " inclusive " << c.inclusive);
        EXPECT_EQ(orrery::getUTF8Substring(text, c.start, c.end, c.inclusive), c.expected);
    }
    EXPECT_THROW(orrery::getUTF8Substring(text, 2, 4, true), utf8::not_enough_room);
}

TEST(UnicodeHelpers, SanitizeReplacesIllFormedSequences) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"valid ütf-8 ✓", "valid ütf-8 ✓"},
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
        {"x\xc3", "x\xef\xbf\xbd"},
        {"\x80z", "\xef\xbf\xbdz"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        orrery::sanitizeUTF8(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(UnicodeHelpers, ShuffleIsSeededAndKeepsCodePoints) {
    const std::string pair = "éa";
    const std::string shuffled = orrery::shuffleUtf8String(pair, 7);
    EXPECT_TRUE(shuffled == "éa" || shuffled == "aé");
    EXPECT_EQ(orrery::shuffleUtf8String(pair, 7), shuffled);

    const std::string text = "añob ünicode ✓ text";
    const std::string mixed = orrery::shuffleUtf8String(text, 1337);
    EXPECT_NE(mixed, text);
    EXPECT_EQ(orrery::shuffleUtf8String(text, 1337), mixed);
    auto codePoints = [](const std::string& s) {
        std::u32string cps = utf8::utf8to32(s);
        std::sort(cps.begin(), cps.end());
        return cps;
    };
    EXPECT_EQ(codePoints(mixed), codePoints(text));

    for (const std::string& unchanged : {std::string(), std::string("x"),
                                         std::string("ab\x80"
                                                     "cd")})
        EXPECT_EQ(orrery::shuffleUtf8String(unchanged, 3), unchanged);
}

} // namespace

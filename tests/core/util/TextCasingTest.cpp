#include "core/util/TextCasing.h"

#include <gtest/gtest.h>

#include <utf8cpp/utf8.h>

#include <stdexcept>

namespace {

using orrery::SubstringRange;

std::vector<std::pair<uint64_t, uint64_t>> pairs(const std::vector<SubstringRange>& ranges) {
    std::vector<std::pair<uint64_t, uint64_t>> result;
    for (const SubstringRange& r : ranges)
        result.emplace_back(r.start, r.end);
    return result;
}

TEST(TextCasing, WordPositionsListEveryGap) {
    struct Case {
        std::string text;
        std::vector<std::pair<uint64_t, uint64_t>> ranges;
    };
    const Case cases[] = {
        {"", {{0, 0}}},
        {"a  b.", {{0, 1}, {2, 2}, {3, 4}, {5, 5}}},
        {".x\ty\nz", {{0, 0}, {1, 2}, {3, 4}, {5, 6}}},
        {"héllo wörld", {{0, 6}, {7, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pairs(orrery::isolateWordPositions(c.text)), c.ranges);
    }
}

TEST(TextCasing, ExclusionList) {
    struct Case {
        std::string word;
        std::string exclusions;
        bool excluded;
    };
    const Case cases[] = {
        {"and,", "and,or", true}, {"or", "and,or", true}, {"or", "and, or", false}, {"rock'", "rock", false},
        {"rock'", "rock'", true}, {"the", "", false},     {"", "a,", true},         {"The", "the", false},
        {"é!", "é", true},        {"and«", "and", true},  {"x", "a,,x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " in " + c.exclusions);
        EXPECT_EQ(orrery::isWordInExclusionString(c.word, c.exclusions), c.excluded);
    }
    EXPECT_THROW(orrery::isWordInExclusionString("\x80", "a"), utf8::invalid_utf8);
}

TEST(TextCasing, CapitalisesWordsButTheExcluded) {
    struct Case {
        std::string text;
        std::string exclusions;
        std::string expected;
    };
    const Case cases[] = {
        {"the cat. the dog", "the", "the Cat. the Dog"},
        {"(quoted) élan  ß", "", "(Quoted) Élan  SS"},
        {"1st place", "", "1St Place"},
        {"", "", ""},
        {"a.b\tc\nd", "", "A.B\tC\nD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::capitaliseWordsInString(c.text, orrery::isolateWordPositions(c.text), c.exclusions),
                  c.expected);
    }
    EXPECT_THROW(orrery::capitaliseWordsInString("abc", {{5, 6}}, ""), std::out_of_range);
    EXPECT_EQ(orrery::capitaliseWordsInString("abc", {{1, 10}}, ""), "Bc");
}

TEST(TextCasing, SentenceRangesAndCase) {
    struct Case {
        std::string text;
        bool newlineEnds;
        std::vector<std::pair<uint64_t, uint64_t>> ranges;
        std::string expected;
    };
    const Case cases[] = {
        {"hello world. bye", false, {{0, 11}, {12, 16}}, "Hello world. Bye"},
        {"first line\nsecond line", false, {{0, 22}}, "First line\nsecond line"},
        {"first line\nsecond line", true, {{0, 10}, {11, 22}}, "First line\nSecond line"},
        {"it costs 5 euros", false, {{0, 9}, {10, 16}}, "It costs 5 Euros"},
        {"¿qué?", false, {{1, 4}}, "¿Qué?"},
        {"ça va; (oui) «non»", false, {{0, 5}, {6, 13}, {14, 17}}, "Ça va; (Oui) «Non»"},
        {"...", false, {}, "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<SubstringRange> sentences;
        orrery::extractSentences(c.text, sentences, c.newlineEnds);
        EXPECT_EQ(pairs(sentences), c.ranges);
        EXPECT_EQ(orrery::applySentenceCase(c.text, sentences), c.expected);
    }
}

TEST(TextCasing, SentenceListsAppendAndIllFormedTextPassesThrough) {
    std::vector<SubstringRange> sentences;
    orrery::extractSentences("a. b", sentences, false);
    orrery::extractSentences("a. b", sentences, false);
    EXPECT_EQ(pairs(sentences), (std::vector<std::pair<uint64_t, uint64_t>>{{0, 1}, {2, 4}, {0, 1}, {2, 4}}));

    std::vector<SubstringRange> none;
    EXPECT_EQ(orrery::applySentenceCase("keep me", none), "keep me");
    std::vector<SubstringRange> one{{0, 2}};
    EXPECT_EQ(orrery::applySentenceCase("ab\xff", one), "ab\xff");
    std::vector<SubstringRange> pastEnd{{0, 9}};
    EXPECT_THROW(orrery::applySentenceCase("ab", pastEnd), utf8::not_enough_room);
    EXPECT_THROW(orrery::extractSentences("a\xff", sentences, false), utf8::invalid_utf8);
}

} // namespace

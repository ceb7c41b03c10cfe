#include "core/text/TextSegmentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(TextSegmentation, BoundariesOfWordsAndCharacters) {
    using namespace orrery;
    const std::string words = "one two three";
    // A letter with a combining acute, then a plain letter.
    const std::string accent = "e\xCC\x81x";
    const struct {
        const char* name;
        std::function<size_t()> call;
        size_t expected;
    } cases[] = {
        {"next word from inside a word", [&] { return navigateNextWord(words, 1, "en"); }, 3},
        {"next word from white space", [&] { return navigateNextWord(words, 3, "en"); }, 7},
        {"previous word from inside a word", [&] { return navigatePrevWord(words, 5, "en"); }, 4},
        {"previous word from a word start", [&] { return navigatePrevWord(words, 4, "en"); }, 0},
        {"next word boundary", [&] { return nextWordBoundary(words, 4, "en"); }, 7},
        {"previous word boundary", [&] { return prevWordBoundary(words, 4, "en"); }, 3},
        {"next character over a combining mark", [&] { return navigateNextChar(accent, 0, "en"); }, 3},
        {"previous character over a combining mark", [&] { return navigatePrevChar(accent, 3, "en"); }, 0},
        {"inside a character aligns to its start", [&] { return alignClosestChar(accent, 1, "en"); }, 0},
        {"a boundary aligns to itself", [&] { return alignClosestChar(accent, 3, "en"); }, 3},
        {"aligning past the end", [&] { return alignClosestChar(accent, 10, "en"); }, 4},
        {"next character at the end", [&] { return navigateNextChar(accent, 4, "en"); }, 4},
        {"previous character at the start", [&] { return navigatePrevChar(accent, 0, "en"); }, 0},
        {"characters", [&] { return countChars(accent, "en"); }, 2},
        // An offset inside a code point lies after the boundary at the code point's start.
        {"previous character from inside a code point",
         [&] { return navigatePrevChar("d\xC3\xA9", 2, "en"); }, 1},
        {"aligning inside a code point", [&] { return alignClosestChar("d\xC3\xA9", 2, "en"); }, 1},
        {"empty text", [&] { return navigateNextChar("", 0, "en"); }, 0},
        {"words around punctuation", [&] { return countWords("hello, world!", "en"); }, 2},
        {"punctuation and underscores are no words", [&] { return countWords("... __ !!", "en"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }
    EXPECT_EQ(getWordStarts("hello, world!", "en"), (std::vector<size_t>{0, 7}));
    EXPECT_TRUE(beginsWithAlnum("7a"));
    EXPECT_TRUE(beginsWithAlnum("\xC3\xA9t\xC3\xA9"));
    EXPECT_FALSE(beginsWithAlnum(" a"));
    EXPECT_FALSE(beginsWithAlnum(""));
}

} // namespace

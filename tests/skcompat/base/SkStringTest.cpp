// SkString editing, formatting and search.

#include "include/core/SkString.h"

#include <gtest/gtest.h>

namespace orrery::test {
namespace {

TEST(SkStringTest, ConstructionAndComparison) {
    EXPECT_TRUE(SkString().isEmpty());
    EXPECT_TRUE(SkString(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_EQ(SkString("abc", 2), SkString("ab"));
    EXPECT_EQ(SkString(3).size(), 3u);
    EXPECT_TRUE(SkString("abc").equals("abc"));
    EXPECT_FALSE(SkString("abc").equals("abcd"));
    EXPECT_TRUE(SkString().equals(nullptr));
    EXPECT_NE(SkString("a"), SkString("b"));
    // Embedded NULs count.
    EXPECT_FALSE(SkString("a\0b", 3).equals("a"));
}

TEST(SkStringTest, InsertAppendPrependRemove) {
    SkString s("world");
    s.prepend("hello ");
    s.append("!");
    EXPECT_STREQ(s.c_str(), "hello world!");
    s.insert(5, ",");
    EXPECT_STREQ(s.c_str(), "hello, world!");
    s.insert(1000, "?");
    EXPECT_STREQ(s.c_str(), "hello, world!?") << "offsets past the end append";
    s.remove(5, 1);
    EXPECT_STREQ(s.c_str(), "hello world!?");
    s.remove(11, 100);
    EXPECT_STREQ(s.c_str(), "hello world");
    s.remove(50, 1);
    EXPECT_STREQ(s.c_str(), "hello world");
    s += '.';
    s += SkString("..");
    EXPECT_STREQ(s.c_str(), "hello world...");
    s.resize(5);
    EXPECT_STREQ(s.c_str(), "hello");
    s.reset();
    EXPECT_TRUE(s.isEmpty());
}

TEST(SkStringTest, AppendingItself) {
    SkString s("ab");
    s.append(s);                 // abab
    s.prepend(s.c_str() + 1, 2); // ba + abab
    s.insert(1, s);              // b + baabab + aabab
    EXPECT_STREQ(s.c_str(), "bbaababaabab");
}

TEST(SkStringTest, NumbersAndUnichars) {
    const struct {
        const char* name;
        void (*build)(SkString*);
        const char* expected;
    } cases[] = {
        {"s32", [](SkString* s) { s->appendS32(-42); }, "-42"},
        {"s64 padded", [](SkString* s) { s->appendS64(-42, 5); }, "-00042"},
        {"u64 padded", [](SkString* s) { s->appendU64(7, 3); }, "007"},
        {"hex", [](SkString* s) { s->appendHex(0xBEEF); }, "BEEF"},
        {"hex padded", [](SkString* s) { s->appendHex(0xA, 4); }, "000A"},
        {"scalar", [](SkString* s) { s->appendScalar(0.1f); }, "0.1"},
        {"scalar infinity", [](SkString* s) { s->appendScalar(-SK_ScalarInfinity); }, "-inf"},
        {"scalar NaN", [](SkString* s) { s->appendScalar(SK_ScalarNaN); }, "nan"},
        {"two-byte unichar", [](SkString* s) { s->appendUnichar(0xE9); }, "\xC3\xA9"},
        {"four-byte unichar", [](SkString* s) { s->appendUnichar(0x1F600); }, "\xF0\x9F\x98\x80"},
        {"prepend number",
         [](SkString* s) {
             s->append("x");
             s->prependS32(12);
         },
         "12x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkString s;
        c.build(&s);
        EXPECT_STREQ(s.c_str(), c.expected);
    }
}

TEST(SkStringTest, Formatting) {
    SkString s;
    s.printf("%d-%s", 7, "seven");
    EXPECT_STREQ(s.c_str(), "7-seven");
    s.appendf(" %.2f", 1.5);
    s.prependf("[%c]", 'x');
    EXPECT_STREQ(s.c_str(), "[x]7-seven 1.50");
    const std::string longText(5000, 'z');
    EXPECT_EQ(SkStringPrintf("%s", longText.c_str()).size(), 5000u) << "no fixed buffer limit";
    EXPECT_TRUE(SkStringPrintf().isEmpty());
}

TEST(SkStringTest, Search) {
    const SkString s("abcabc");
    EXPECT_TRUE(s.startsWith("abc"));
    EXPECT_TRUE(s.startsWith('a'));
    EXPECT_FALSE(s.startsWith("b"));
    EXPECT_TRUE(s.endsWith("bc"));
    EXPECT_TRUE(s.endsWith('c'));
    EXPECT_FALSE(SkString().endsWith('c'));
    EXPECT_EQ(s.find("ca"), 2);
    EXPECT_EQ(s.find("x"), -1);
    EXPECT_EQ(s.findLastOf('b'), 4);
    EXPECT_EQ(s.findLastOf('q'), -1);
    EXPECT_TRUE(s.contains("bca"));
    EXPECT_TRUE(s.contains('c'));
}

} // namespace
} // namespace orrery::test

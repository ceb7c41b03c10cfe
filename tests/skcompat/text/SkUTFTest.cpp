#include "src/base/SkUTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SkUTF, CountsAndDecodesUTF8) {
    struct Case {
        std::string bytes;
        int count; // -1: malformed
        std::vector<SkUnichar> characters;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"Az", 2, {'A', 'z'}},
        {"\xC3\xA9", 1, {0xE9}},
        {"\xE2\x82\xAC!", 2, {0x20AC, '!'}},
        {"\xF0\x9F\x98\x80", 1, {0x1F600}},
        {"\xC3", -1, {}},                 // truncated
        {"\x80", -1, {}},                 // stray continuation byte
        {"\xC0\xAF", -1, {}},             // overlong slash
        {"\xED\xA0\x80", -1, {}},         // encoded surrogate
        {"\xF4\x90\x80\x80", -1, {}},     // beyond U+10FFFF
        {"a\xE2\x82", -1, {}},            // truncated after a good character
        {"\xF8\x88\x80\x80\x80", -1, {}}, // five-byte form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SkUTF::CountUTF8(c.bytes.data(), c.bytes.size()), c.count);
        if (c.count < 0) {
            continue;
        }
        const char* p = c.bytes.data();
        const char* end = p + c.bytes.size();
        std::vector<SkUnichar> decoded;
        while (p < end) {
            decoded.push_back(SkUTF::NextUTF8(&p, end));
        }
        EXPECT_EQ(decoded, c.characters);
        // Encoding the characters again gives the same bytes.
        std::string encoded;
        for (SkUnichar ch : c.characters) {
            char buffer[SkUTF::kMaxBytesInUTF8Sequence];
            const size_t n = SkUTF::ToUTF8(ch, buffer);
            EXPECT_EQ(SkUTF::ToUTF8(ch), n);
            encoded.append(buffer, n);
        }
        EXPECT_EQ(encoded, c.bytes);
    }
    const char bad[] = "\xFF";
    const char* p = bad;
    EXPECT_EQ(SkUTF::NextUTF8(&p, bad + 1), -1);
    EXPECT_EQ(p, bad + 1);
}

TEST(SkUTF, HandlesUTF16SurrogatesAndUTF32Ranges) {
    const uint16_t pair[] = {0xD83D, 0xDE00, 'x'};
    EXPECT_EQ(SkUTF::CountUTF16(pair, sizeof pair), 2);
    const uint16_t* p = pair;
    EXPECT_EQ(SkUTF::NextUTF16(&p, pair + 3), 0x1F600);
    EXPECT_EQ(SkUTF::NextUTF16(&p, pair + 3), 'x');
    const uint16_t lone[] = {0xDE00, 'x'};
    EXPECT_EQ(SkUTF::CountUTF16(lone, sizeof lone), -1);
    const uint16_t unfinished[] = {'x', 0xD83D};
    EXPECT_EQ(SkUTF::CountUTF16(unfinished, sizeof unfinished), -1);
    EXPECT_EQ(SkUTF::CountUTF16(pair, 3), -1); // odd byte length

    uint16_t units[2];
    EXPECT_EQ(SkUTF::ToUTF16(0x1F600, units), 2);
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0xDE00);
    EXPECT_EQ(SkUTF::ToUTF16(0xD800), 0);

    const int32_t good[] = {'a', 0x10FFFF};
    const int32_t bad[] = {'a', 0x110000};
    EXPECT_EQ(SkUTF::CountUTF32(good, sizeof good), 2);
    EXPECT_EQ(SkUTF::CountUTF32(bad, sizeof bad), -1);
}

TEST(SkUTF, ConvertsBetweenUTF8AndUTF16) {
    const std::string text = "h\xC3\xA9\xF0\x9F\x98\x80";
    ASSERT_EQ(SkUTF::UTF8ToUTF16(nullptr, 0, text.data(), text.size()), 4);
    uint16_t utf16[4];
    ASSERT_EQ(SkUTF::UTF8ToUTF16(utf16, 4, text.data(), text.size()), 4);
    EXPECT_EQ(utf16[0], 'h');
    EXPECT_EQ(utf16[1], 0xE9);
    EXPECT_EQ(utf16[2], 0xD83D);
    EXPECT_EQ(utf16[3], 0xDE00);
    char back[16];
    ASSERT_EQ(SkUTF::UTF16ToUTF8(back, sizeof back, utf16, 4), static_cast<int>(text.size()));
    EXPECT_EQ(std::string(back, text.size()), text);
    // Too small a buffer is reported, not overrun.
    uint16_t small[2] = {7, 7};
    EXPECT_EQ(SkUTF::UTF8ToUTF16(small, 2, text.data(), text.size()), 4);
    EXPECT_EQ(small[0], 7);
    EXPECT_EQ(SkUTF::UTF8ToUTF16(utf16, 4, "\xC3", 1), -1);
}

} // namespace

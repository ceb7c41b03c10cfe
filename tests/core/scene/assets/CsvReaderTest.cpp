#include "core/scene/assets/CsvReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows readRows(std::istream& input) {
    CsvReader reader(input);
    CsvRowIterator rows(reader);
    Rows out;
    for (rows.begin(); rows.valid(); rows.advance())
        out.push_back(rows.row());
    return out;
}

Rows readRows(const std::string& text) {
    std::istringstream input(text);
    return readRows(input);
}

TEST(CsvReader, DeliversRowsOfFields) {
    struct Case {
        const char* label;
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"nothing", "", {}},
        {"no line end", "a,b", {{"a", "b"}}},
        {"trailing delimiter", "a,b,\n", {{"a", "b"}}},
        {"leading empty field", ",a\n", {{"", "a"}}},
        {"empty field between", "a,,b\n", {{"a", "", "b"}}},
        {"empty line between", "a\n\nb\n", {{"a"}, {}, {"b"}}},
        {"empty last line", "a\n\n", {{"a"}, {}}},
        {"empty quoted field", "a,\"\"\n", {{"a", ""}}},
        {"empty quoted field at the end", "a,\"\"", {{"a"}}},
        {"quoted delimiter", "\"a,b\"", {{"a,b"}}},
        {"doubled quote", "\"a\"\"b\"", {{"a\"b"}}},
        {"text after the closing quote", "\"ab\"cd", {{"abcd"}}},
        {"stray quote", "ab\"cd", {{"ab\"cd"}}},
        {"quoted line end", "\"a\r\nb\",c\n", {{"a\r\nb", "c"}}},
        {"unclosed quote", "\"abc", {{"abc"}}},
        {"carriage return", "a\rb\r", {{"a"}, {"b"}}},
        {"line feed", "a\nb\n", {{"a"}, {"b"}}},
        {"both", "a\r\nb\r\n", {{"a"}, {"b"}}},
        {"line feed then carriage return", "a\n\rb", {{"a"}, {}, {"b"}}},
        {"line end after a quoted field", "\"a\"\r\n\"b\"", {{"a"}, {"b"}}},
        {"whitespace kept", " a ,\tb\n", {{" a ", "\tb"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(readRows(c.text), c.rows);
    }
}

TEST(CsvReader, SettingsChangeDelimiterAndQuote) {
    std::istringstream input("'a;b';c\nd");
    CsvReader reader(input);
    reader.setDelimiter(';');
    reader.setQuote('\'');
    EXPECT_EQ(reader.nextField().text, "a;b");
    EXPECT_EQ(reader.nextField().text, "c");
    EXPECT_EQ(reader.nextField().kind, CsvField::RowEnd);
    EXPECT_EQ(reader.nextField().text, "d");
    EXPECT_EQ(reader.nextField().kind, CsvField::End);
    EXPECT_EQ(reader.nextField().kind, CsvField::End);
}

TEST(CsvReader, LineEndSplitAcrossBlocksIsOne) {
    std::string text(131071, 'x');
    text += "\r\ny\n";
    const Rows rows = readRows(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].size(), 131071u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"y"});
}

TEST(CsvReader, StreamThatIsNotGoodIsRefused) {
    std::istringstream ended("a");
    ended.get();
    ended.get();
    try {
        CsvReader reader(ended);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Something is wrong with input stream");
    }
}

// Hands out one block of text and then fails, as a device error would.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text(std::move(text)) {}

protected:
    int_type underflow() override {
        if (handed)
            throw std::ios_base::failure("device error");
        handed = true;
        setg(text.data(), text.data(), text.data() + text.size());
        return traits_type::to_int_type(text[0]);
    }

private:
    std::string text;
    bool handed = false;
};

TEST(CsvReader, FailedBlockReadEndsTheInput) {
    std::string block;
    while (block.size() < 131072)
        block += "a,b\n";
    FailingBuffer buffer(block);
    std::istream input(&buffer);
    const Rows rows = readRows(input);
    EXPECT_EQ(rows.size(), 131072u / 4);
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"a", "b"}));
}

} // namespace

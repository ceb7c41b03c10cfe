#include "core/util/FileText.h"
#include "core/util/JsonFile.h"

#include "tests/support/TestData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using orrery::test::dataPath;

TEST(FileText, ReadsWholeFilesOrNothing) {
    const struct {
        std::string path;
        std::optional<std::string> text;
    } cases[] = {
        {dataPath("util/lines-crlf.txt"), "first\r\nsecond\n"},
        {dataPath("util/empty.txt"), ""},
        {dataPath("util/missing.txt"), std::nullopt},
        {dataPath("util"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(orrery::textFromFile(c.path), c.text);
        EXPECT_EQ(orrery::textFromBinaryFile(c.path), c.text);
    }
}

TEST(FileText, StreamRestFromItsPosition) {
    std::istringstream stream("skip the rest");
    stream.seekg(5);
    EXPECT_EQ(orrery::stringFromStream(stream), "the rest");
    EXPECT_EQ(orrery::stringFromStream(stream), "");
    std::istringstream empty;
    EXPECT_EQ(orrery::stringFromStream(empty), "");
}

TEST(FileText, JsonFilesParseWithoutThrowing) {
    const nlohmann::json document = orrery::jsonFromFile(dataPath("util/document.json"));
    EXPECT_EQ(document, nlohmann::json::parse(R"({"a": [true, null], "b": 1})"));
    EXPECT_EQ(document.begin().key(), "a");
    EXPECT_TRUE(orrery::jsonFromFile(dataPath("util/incomplete.json")).is_discarded());
    EXPECT_TRUE(orrery::jsonFromFile(dataPath("util/commented.json")).is_discarded());
    const nlohmann::json missing = orrery::jsonFromFile(dataPath("util/missing.json"));
    EXPECT_TRUE(missing.is_null());
    EXPECT_FALSE(missing.is_discarded());
}

} // namespace

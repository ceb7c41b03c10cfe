#include "core/util/CurrentTime.h"
#include "core/util/StringSplit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(StringSplit, KeepsEmptyPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"/a//b", {"", "a", "", "b"}},
        {"", {""}},
        {"abc", {"abc"}},
        {"a/", {"a", ""}},
        {"shots/a/name", {"shots", "a", "name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitOnDelimiter(c.text, "/"), c.pieces);
        EXPECT_EQ(joinWithSeparator(c.pieces, "/"), c.text);
    }
    EXPECT_EQ(joinWithSeparator({}, "/"), "");
}

TEST(CurrentTime, FormatsLocalTimeWithoutFolderSeparators) {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t moment = 1709294400; // 2024-03-01 12:00:00 UTC, a Friday
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"%d", "01"}, {"%m", "03"},      {"%Y", "2024"},  {"%y", "24"},   {"%B", "March"},
        {"%b", "Mar"}, {"%A", "Friday"}, {"%a", "Fri"},   {"%R", "12:00"}, {"%Z", "UTC"},
        {"%D", "03-01-24"}, {"%H-%M", "12-00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatLocalTime(c.format, moment), c.text);
    }
    EXPECT_EQ(formatCurrentTime("%Y").size(), 4u);
}

} // namespace

#include "applayer/app/JsonLineCompactor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Feeds the text line by line as the scene writer does and collects what is written.
std::string compact(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    JsonLineCompactor compactor;
    for (std::string line; std::getline(in, line);)
        JsonLineCompactor::writeLines(out, compactor.addLine(line));
    JsonLineCompactor::writeLines(out, compactor.finish());
    return out.str();
}

TEST(JsonLineCompactor, JoinsOnlyTheInnermostGroups) {
    struct Case {
        std::string name;
        std::string dumped;
        std::string written;
    };
    const Case cases[] = {
        {"an object with a list and an object",
         "{\n \"a\": [\n  1,\n  2\n ],\n \"b\": {\n  \"x\": 1\n }\n}\n",
         "{\n \"a\": [ 1, 2 ],\n \"b\": { \"x\": 1 }\n}\n"},
        {"a top level without nested groups", "{\n \"a\": 1,\n \"b\": \"c\"\n}\n",
         "{ \"a\": 1, \"b\": \"c\" }\n"},
        {"lines after an inner group stay as they are",
         "{\n \"nodes\": [\n  {\n   \"id\": \"a\"\n  },\n  {\n   \"id\": \"b\",\n   \"p\": [\n    0,\n    "
         "1\n   ]\n  }\n ],\n "
         "\"v\": 2\n}\n",
         "{\n \"nodes\": [\n  { \"id\": \"a\" },\n  {\n   \"id\": \"b\",\n   \"p\": [ 0, 1 ]\n  }\n ],\n "
         "\"v\": 2\n}\n"},
        {"empty groups are ordinary lines", "{\n \"a\": [],\n \"b\": {}\n}\n", "{ \"a\": [], \"b\": {} }\n"},
        {"an unclosed group comes out unchanged", "{\n \"a\": [\n  1\n", "{\n \"a\": [\n  1\n"},
        {"a scalar document", "3\n", "3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compact(c.dumped), c.written);
    }
}

TEST(JsonLineCompactor, TrimsTheWhiteSpaceThatIsspaceKnows) {
    EXPECT_EQ(JsonLineCompactor::trimLeft(" \t\v\f\r x y"), "x y");
    EXPECT_EQ(JsonLineCompactor::trimLeft("   "), "");
    EXPECT_EQ(JsonLineCompactor::trimLeft(""), "");
}

} // namespace

#include "core/scene/assets/CsvAsset.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

CsvAsset parsed(const std::string& text, bool factorize = false) {
    CsvAsset table;
    table.factorize = factorize;
    std::istringstream input(text);
    EXPECT_TRUE(table.parseCSV(input));
    return table;
}

TEST(CsvAsset, WorkedExample) {
    const CsvAsset table = parsed("name,score\na,1.5k\nb, \nc,7\n");
    ASSERT_EQ(table.columns.size(), 2u);
    const CsvColumn& name = table.columns.at(0);
    EXPECT_EQ(name.name, "name");
    EXPECT_EQ(name.rows, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(name.numeric);
    EXPECT_EQ(name.min, 0);
    EXPECT_EQ(name.max, 0);
    EXPECT_EQ(name.order, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(name.length, 3u);
    const CsvColumn& score = table.columns.at(1);
    EXPECT_EQ(score.name, "score");
    EXPECT_TRUE(score.numeric);
    EXPECT_EQ(score.rows, (std::vector<std::string>{"1.5k", "0", "7"}));
    EXPECT_EQ(score.min, 0);
    EXPECT_EQ(score.max, 1500);
    EXPECT_EQ(score.order, (std::vector<std::string>{"2", "0", "1"}));
    EXPECT_EQ(score.length, 3u);
    EXPECT_EQ(table.json, R"({"name":{"max":0.0,"min":0.0,"rows":["a","b","c"]},)"
                          R"("score":{"max":1500.0,"min":0.0,"rows":["1.5k","0","7"]}})");
}

TEST(CsvAsset, ShapesOfTables) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> rows;
        std::string json;
    };
    const Case cases[] = {
        {"empty", "", {}, {}, "{}"},
        {"header only",
         "a,b\n",
         {"a", "b"},
         {{}, {}},
         R"({"a":{"max":0.0,"min":0.0,"rows":[]},"b":{"max":0.0,"min":0.0,"rows":[]}})"},
        {"empty first line",
         "\nx,y\n1,2\n",
         {"", ""},
         {{"x", "1"}, {"y", "2"}},
         R"({"":{"max":0.0,"min":0.0,"rows":["y","2"]}})"},
        {"trailing delimiter", "a,b\n1,2\nb,\n", {"a", "b"}, {{"1", "b"}, {"2"}}, ""},
        {"more fields than the header", "a\n1,2\n", {"a", ""}, {{"1"}, {"2"}}, ""},
        {"same header twice",
         "k,k\n1,2\n",
         {"k", "k"},
         {{"1"}, {"2"}},
         R"({"k":{"max":2.0,"min":2.0,"rows":["2"]}})"},
        {"ragged rows move cells up", "a,b\n1\n2,3\n", {"a", "b"}, {{"1", "2"}, {"3"}}, ""},
        {"invalid UTF-8",
         "t\n\xff\n",
         {"t"},
         {{"\xff"}},
         "{\"t\":{\"max\":0.0,\"min\":0.0,\"rows\":[\"\xef\xbf\xbd\"]}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CsvAsset table = parsed(c.text);
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> rows;
        for (const auto& [index, column] : table.columns) {
            names.push_back(column.name);
            rows.push_back(column.rows);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(rows, c.rows);
        if (!c.json.empty()) {
            EXPECT_EQ(table.json, c.json);
        }
    }
}

TEST(CsvAsset, ColumnsKnowTheirNumbersAndOrder) {
    struct Case {
        const char* label;
        std::string cells;
        bool factorize;
        bool numeric;
        double min, max;
        std::vector<std::string> rows;
        std::vector<std::string> order;
        size_t length;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"one empty cell", "3\n\"\"\n-1\n", false, true, -1, 3, {"3", "0", "-1"}, {"2", "1", "0"}, 3, {}},
        {"one text cell", "10\n9\nx\n", false, false, 0, 0, {"10", "9", "x"}, {"0", "1", "2"}, 3, {}},
        {"all empty", "\"\"\n\"\"\n", false, false, 0, 0, {"", ""}, {"0", "1"}, 0, {}},
        {"trailing empty cells",
         "1\n2\n\"\"\n\"\"\n",
         false,
         true,
         0,
         2,
         {"1", "2", "0", "0"},
         {"2", "3", "0", "1"},
         2,
         {}},
        {"equal numbers keep their row order",
         "5\n5\n1\n",
         false,
         true,
         1,
         5,
         {"5", "5", "1"},
         {"1", "2", "0"},
         3,
         {}},
        {"categories", "b\na\nb\n", true, false, 0, 0, {"b", "a", "b"}, {"1", "0", "2"}, 3, {1, 0, 1}},
        {"categories before empty cells become 0",
         "2\n\"\"\n1\n",
         true,
         true,
         0,
         2,
         {"2", "0", "1"},
         {"2", "0", "1"},
         3,
         {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CsvAsset table = parsed("v\n" + c.cells, c.factorize);
        const CsvColumn& column = table.columns.at(0);
        EXPECT_EQ(column.numeric, c.numeric);
        EXPECT_EQ(column.min, c.min);
        EXPECT_EQ(column.max, c.max);
        EXPECT_EQ(column.rows, c.rows);
        EXPECT_EQ(column.order, c.order);
        EXPECT_EQ(column.length, c.length);
        EXPECT_EQ(column.codes, c.codes);
    }
}

TEST(CsvAsset, SettingsShapeTheReading) {
    CsvAsset table;
    table.delimiter = ';';
    table.quote = '\'';
    table.decimalSeparator = ',';
    std::istringstream input("'a;1';b\nx;1.234,5\n");
    table.parseCSV(input);
    EXPECT_EQ(table.columns.at(0).name, "a;1");
    EXPECT_EQ(table.columns.at(1).max, 1234.5);
}

TEST(CsvAsset, ParsingAddsToTheColumnsThere) {
    CsvAsset table = parsed("a\n1\n");
    std::istringstream more("b\n2\n");
    table.parseCSV(more);
    EXPECT_EQ(table.columns.at(0).name, "b");
    EXPECT_EQ(table.columns.at(0).rows, (std::vector<std::string>{"1", "2"}));
}

TEST(ParseCsvNumber, ReadsCellsAsNumbers) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1,234.5", '.', 1234.5}, {"1.234,5", ',', 1234.5},
        {"2.5M", '.', 2500000},   {"-3k", '.', -3000},
        {"12%", '.', 12},         {"$12", '.', 12},
        {"12K", '.', 12},         {"1e3", '.', 13},
        {"1.2.3", '.', 1.2},      {"4B", '.', 4e9},
        {" 7 ", '.', 7},          {"+5", '.', 5},
        {".5", '.', 0.5},         {"abc", '.', std::nullopt},
        {"k", '.', std::nullopt}, {"--5", '.', std::nullopt},
        {"", '.', std::nullopt},  {"-", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCsvNumber(c.text, c.separator), c.value);
    }
}

} // namespace

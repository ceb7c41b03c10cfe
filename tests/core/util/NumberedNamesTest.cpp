#include "core/util/NumberedNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(NumberedNames, NewNamesAreNumberedOrLabelled) {
    const struct {
        Names existing;
        std::string name;
        std::string label;
        std::string expected;
    } cases[] = {
        {{}, "Shape", "", "Shape"},
        {{"Circle"}, "Shape", "", "Shape"},
        {{"Shape"}, "Shape", "", "Shape 1"},
        {{"Shape", "Shape 4"}, "Shape", "", "Shape 5"},
        {{"Rectangle"}, "Rect", "", "Rect 1"},
        {{"Shape 1"}, "Shape 3", "", "Shape 3"},
        {{"Shape", "Shape 2"}, "Shape 2", "", "Shape 3"},
        {{"a+b (1)", "a+b (1) 7"}, "a+b (1)", "", "a+b (1) 8"},
        {{"Shape", "Shape 2147483647", "Shape 99999999999"}, "Shape", "", "Shape 1"},
        {{"Shape", "Shape 2147483646"}, "Shape", "", "Shape 2147483647"},
        {{"My Shape 3 and Shape 9"}, "Shape", "", "Shape 4"},
        {{"Shape"}, "Shape", "Import", "Shape [Import]"},
        {{"Shape", "Shape [Import]"}, "Shape", "Import", "Shape [Import 2]"},
        {{"Shape", "Shape [Import]", "Shape [Import 2]"}, "Shape", "Import", "Shape [Import 3]"},
        {{"Shape", "Shape [Import 2]"}, "Shape [Import 2]", "Import", "Shape [Import 3]"},
        {{"Shape [Import]"}, "Shape [Import]", "Import", "Shape [Import 2]"},
        {{"Shape", "Shape [Import 2147483647]"}, "Shape", "Import", "Shape [Import]"},
        {{"a.b", "a.b [x*]"}, "a.b", "x*", "a.b [x* 2]"},
        {{"Path"}, "Path", "Editable", "Path [Editable]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.label);
        std::string name = c.name;
        orrery::getNewNumberedName(c.existing, name, c.label);
        EXPECT_EQ(name, c.expected);
    }
}

TEST(NumberedNames, NextNameCountsNamesOfTheKind) {
    const struct {
        Names existing;
        std::string base;
        std::string expected;
    } cases[] = {
        {{}, "Layer", "Layer"},
        {{"Circle"}, "Layer", "Layer"},
        {{"Layer"}, "Layer", "Layer 2"},
        {{"Layer", "Layer 5"}, "Layer", "Layer 6"},
        {{"Layers", "Layered 9"}, "Layer", "Layer"},
        {{"Layer 7b"}, "Layer", "Layer 8"},
        {{"Layer\t5"}, "Layer", "Layer 6"},
        {{"Layer copy"}, "Layer", "Layer 2"},
        {{"Layer  9"}, "Layer", "Layer 2"},
        {{"Layer 4294967295"}, "Layer", "Layer 4294967296"},
        {{"Layer 4294967296", "Layer 3"}, "Layer", "Layer 4"},
        {{"Shape"}, "Shape", "Shape 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(orrery::getNextName(c.existing, c.base), c.expected);
    }
}

TEST(NumberedNames, EscapeRegexEscapesEverySpecialCharacter) {
    EXPECT_EQ(escapeRegex("a+b (1)"), "a\\+b \\(1\\)");
    EXPECT_EQ(escapeRegex("[]{}()*+?.^$|\\"), "\\[\\]\\{\\}\\(\\)\\*\\+\\?\\.\\^\\$\\|\\\\");
    EXPECT_EQ(escapeRegex("plain-name_1"), "plain-name_1");
}

TEST(NumberedNames, MegabyteNamesDoNotExhaustTheStack) {
    const std::string longName(1 << 20, 'a');
    std::string name = longName;
    orrery::getNewNumberedName({longName + " 3"}, name, "");
    EXPECT_EQ(name, longName + " 4");
    name = longName;
    orrery::getNewNumberedName({longName}, name, "Import");
    EXPECT_EQ(name, longName + " [Import]");
}

} // namespace

#include "core/util/CamelCase.h"

#include <gtest/gtest.h>

namespace {

TEST(CamelCase, SplitsIdentifiersIntoWords) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
        std::string natural;
    };
    const Case cases[] = {
        {"camelCaseToNatural", {"camel", "Case", "To", "Natural"}, "Camel Case To Natural"},
        {"HTMLParser", {"HTML", "Parser"}, "HTML Parser"},
        {"positionX", {"position", "X"}, "Position X"},
        {"3dTransform", {"3d", "Transform"}, "3D Transform"},
        {"double2Vector", {"double", "2", "Vector"}, "Double 2 Vector"},
        {"A1b", {"A", "1b"}, "A 1B"},
        {"my_var name", {"my", "var", "name"}, "My Var Name"},
        {"iOS", {"i", "OS"}, "I OS"},
        {"ABC", {"ABC"}, "ABC"},
        {"version12", {"version", "12"}, "Version 12"},
        {"héllo", {"h", "llo"}, "H Llo"},
        {"__", {}, ""},
        {"_", {"_"}, "_"},
        {"x", {"x"}, "X"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitCamelCase(c.text), c.words);
        EXPECT_EQ(camelCaseToNatural(c.text), c.natural);
    }
}

} // namespace

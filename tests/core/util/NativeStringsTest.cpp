#include "core/util/NativeStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeStrings, ArgumentsAndConversionsKeepUtf8) {
    char program[] = "orrery";
    char file[] = "szène ünïcode.orr";
    char* argv[] = {program, file, nullptr};
    EXPECT_EQ(getCommandLineArgs(2, argv), (std::vector<std::string>{"orrery", "szène ünïcode.orr"}));
    EXPECT_TRUE(getCommandLineArgs(0, nullptr).empty());
    EXPECT_EQ(from_native(to_native("szène")), "szène");
}

} // namespace

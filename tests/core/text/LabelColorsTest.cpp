#include "core/text/LabelColors.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelColors, OneTableThatKeepsTheFirstColourOfAName) {
    orrery::LabelColors* table = orrery::LabelColors::Default();
    EXPECT_EQ(table, orrery::LabelColors::Default());
    EXPECT_FALSE(table->colors.contains("Red"));
    table->colors.try_emplace("Test Label", Color(0xFFFF0000u));
    table->colors.try_emplace("Test Label", Color(0xFF00FF00u));
    EXPECT_EQ(orrery::LabelColors::Default()->colors.at("Test Label"), Color(0xFFFF0000u));
    table->colors.erase("Test Label");
}

} // namespace

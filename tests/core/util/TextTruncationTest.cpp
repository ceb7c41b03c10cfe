#include "core/util/TextTruncation.h"

#include "include/core/SkFont.h"
#include "include/core/SkTypeface.h"

#include <gtest/gtest.h>

namespace {

SkFont lato() {
    return SkFont(SkTypeface::MakeFromFile("/usr/share/fonts/truetype/lato/Lato-Regular.ttf"), 12);
}

float widthOf(const SkFont& font, const std::string& text) {
    return font.measureText(text.data(), text.size(), SkTextEncoding::kUTF8);
}

TEST(TextTruncation, ShortensToTheWidthWithAnEllipsis) {
    const SkFont font = lato();
    const std::string forty(40, 'a');
    const float a = widthOf(font, "a");
    ASSERT_GT(a, 0.0f);
    struct Case {
        std::string text;
        float width;
        std::string expected;
    };
    const Case cases[] = {
        {std::string(20, 'w'), 1.0f, std::string(20, 'w')},
        {"ééééééééééééééééééééé", 1000.0f, "ééééééééééééééééééééé"},
        {forty, 25.5f * a, std::string(25, 'a') + "..."},
        {forty, 1.0f, std::string(19, 'a') + "..."},
        {forty, 50.0f * a, forty},
        {"ééééééééééééééééééééééééééééééé", 3.0f, "ééééééééééééééééééé..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::truncateUsingCharWidth(c.text, font, c.width), c.expected);
    }
}

} // namespace

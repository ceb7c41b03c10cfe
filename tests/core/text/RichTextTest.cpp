#include "text/RichText.h"
#include "text/FontData.h"
#include "text/ScalableFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

namespace {

orrery::RichText styled(const char* text) {
    orrery::RichText r;
    r.text = text;
    r.totalLength = r.text.size();
    orrery::RichTextStyle style = r.baseStyle;
    style.fontSizeSet = true;
    r.runs[0] = style;
    return r;
}

TEST(RichText, DefaultHasOneUnstyledRunOverTheBaseStyle) {
    const orrery::RichText r;
    EXPECT_TRUE(r.text.empty());
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_FALSE(r.runs.at(0));
    EXPECT_EQ(r.baseStyle.font.family, "Lato");
    EXPECT_EQ(r.baseStyle.font.style, "Regular");
    EXPECT_EQ(r.baseStyle.font.font,
              orrery::MakeScalableFont(orrery::SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), 72.0f));
    EXPECT_NE(r.baseStyle.font.font.getTypeface(), nullptr);
    EXPECT_EQ(r.paragraphStyles.size(), 1u);
}

TEST(RichText, EqualityNeedsStyledRunsEndingAtTheSameOffsets) {
    struct Case {
        const char* name;
        std::function<void(orrery::RichText&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](orrery::RichText&) {}, true},
        {"other text", [](orrery::RichText& r) { r.text = "abd"; }, false},
        {"unstyled run", [](orrery::RichText& r) { r.runs[0].reset(); }, false},
        {"run ends elsewhere", [](orrery::RichText& r) { r.totalLength = 2; }, false},
        {"extra run", [](orrery::RichText& r) { r.runs[1] = r.runs[0]; }, false},
        {"letter spacing NaN",
         [](orrery::RichText& r) { r.runs[0]->letterSpacing = std::numeric_limits<double>::quiet_NaN(); },
         false},
        {"run flag", [](orrery::RichText& r) { r.runs[0]->fontSet = true; }, false},
        {"paragraph style", [](orrery::RichText& r) { r.paragraphStyles[0].alignment = 2; }, false},
        {"base style family", [](orrery::RichText& r) { r.baseStyle.font.family = "Other"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const orrery::RichText base = styled("abc");
        orrery::RichText other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
    }
    EXPECT_FALSE(orrery::RichText() == orrery::RichText());
}

TEST(RichText, MoveIntoItselfKeepsTheText) {
    orrery::RichText r = styled("abc");
    orrery::RichText& alias = r;
    r = std::move(alias);
    EXPECT_EQ(r.text, "abc");
    EXPECT_EQ(r.runs.size(), 1u);

    FontData font{"Lato", "Bold"};
    FontData& fontAlias = font;
    font = std::move(fontAlias);
    EXPECT_EQ(font, (FontData{"Lato", "Bold"}));
    FontData moved;
    moved = std::move(font);
    EXPECT_EQ(moved.style, "Bold");
    EXPECT_TRUE(font.font.empty());
}

} // namespace

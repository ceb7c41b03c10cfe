#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>

namespace orrery::test {
namespace {

using nlohmann::json;

json drawing(json calls) {
    return {{"width", 20}, {"height", 20}, {"calls", calls}};
}

int countAlphaAtLeast(const RgbaImage& img, int alpha) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.at(x, y)[3] >= alpha;
    return n;
}

// A rect on whole pixels covers exactly its area, anti-aliased or not.
TEST(ExactDrawTest, WholePixelRectCoversExactlyItsArea) {
    for (const bool aa : {false, true}) {
        SCOPED_TRACE(aa ? "aa" : "aliased");
        const RgbaImage img = DrawScript::draw(drawing({{{"call", "drawRect"},
                                                         {"rect", {3, 4, 13, 14}},
                                                         {"paint", {{"color", "#000000ff"}, {"aa", aa}}}}}));
        ASSERT_EQ(img.width, 20);
        EXPECT_EQ(countAlphaAtLeast(img, 1), 100);
        EXPECT_EQ(countAlphaAtLeast(img, 255), 100);
        EXPECT_EQ(img.at(3, 4)[3], 255);
        EXPECT_EQ(img.at(12, 13)[3], 255);
        EXPECT_EQ(img.at(13, 13)[3], 0);
    }
}

// An edge through the middle of a pixel column covers half of each pixel in it.
TEST(ExactDrawTest, HalfCoveredEdgePixelsAreHalfCovered) {
    const RgbaImage img = DrawScript::draw(drawing({{{"call", "drawRect"},
                                                     {"rect", {2.5, 2, 12.5, 12}},
                                                     {"paint", {{"color", "#000000ff"}, {"aa", true}}}}}));
    ASSERT_EQ(img.width, 20);
    for (int y = 2; y < 12; ++y) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(img.at(2, y)[3], 128, 1);
        EXPECT_NEAR(img.at(12, y)[3], 128, 1);
        EXPECT_EQ(img.at(7, y)[3], 255);
        EXPECT_EQ(img.at(1, y)[3], 0);
        EXPECT_EQ(img.at(13, y)[3], 0);
    }
}

// Stroking and filling a rect covers the rect grown by half the stroke width (the reference has
// no stroke-and-fill style, so this is checked on its own).
TEST(ExactDrawTest, StrokeAndFillCoversTheGrownShape) {
    for (const bool aa : {false, true}) {
        SCOPED_TRACE(aa ? "aa" : "aliased");
        const RgbaImage both = DrawScript::draw(drawing({{{"call", "drawRect"},
                                                          {"rect", {5, 5.5, 15, 14.5}},
                                                          {"paint",
                                                           {{"color", "#204080ff"},
                                                            {"aa", aa},
                                                            {"style", "strokeAndFill"},
                                                            {"strokeWidth", 3},
                                                            {"join", "miter"}}}}}));
        const RgbaImage grown =
            DrawScript::draw(drawing({{{"call", "drawRect"},
                                       {"rect", {3.5, 4, 16.5, 16}},
                                       {"paint", {{"color", "#204080ff"}, {"aa", aa}}}}}));
        EXPECT_TRUE(DrawScript::matches(both, grown, {"stroke-and-fill", {}, 0}));
    }
}

} // namespace
} // namespace orrery::test

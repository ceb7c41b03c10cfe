#include "core/text/PathText.h"

#include <gtest/gtest.h>

namespace {

TEST(PathTextTest, EmptyTextHasNoOutline) {
    EXPECT_TRUE(orrery::MakePathFromText("", 40).empty());
}

TEST(PathTextTest, GlyphsStandOnTheBaselineWithYUp) {
    const orrery::Path a = orrery::MakePathFromText("A", 100);
    ASSERT_FALSE(a.empty());
    std::vector<num2<double>> points;
    a.getPoints(points, static_cast<size_t>(a.pointCount()));
    for (const num2<double>& p : points) {
        EXPECT_GE(p.y, 0.0);
    }
    const orrery::Rect bounds = a.boundingRect();
    // A cap height of roughly seven tenths of the size, rising from the baseline.
    EXPECT_NEAR(bounds.position.y, 0.0, 1.0);
    EXPECT_GT(bounds.size.y, 50.0);
    EXPECT_LT(bounds.size.y, 90.0);

    // Characters follow one another along the baseline; the size scales the outline.
    const orrery::Rect two = orrery::MakePathFromText("AA", 100).boundingRect();
    EXPECT_GT(two.size.x, bounds.size.x * 1.5);
    const orrery::Rect small = orrery::MakePathFromText("A", 50).boundingRect();
    EXPECT_NEAR(small.size.y, bounds.size.y / 2, 0.5);

    // Letters with descenders reach below the baseline.
    EXPECT_LT(orrery::MakePathFromText("g", 100).boundingRect().position.y, -5.0);
}

} // namespace

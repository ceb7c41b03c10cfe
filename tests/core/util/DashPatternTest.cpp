#include "core/util/DashPattern.h"

#include "include/core/SkPathEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DashPattern, ParsesWholeLengthsAndPairsThemUp) {
    const struct {
        std::string text;
        std::vector<float> parsed;
        std::vector<float> fixed;
    } cases[] = {
        {"", {}, {}},
        {" , ,\t", {}, {}},
        {"10, 5", {10, 5}, {10, 5}},
        {"10", {10}, {10, 10}},
        {"10, 5, 2", {10, 5, 2}, {10, 5, 2, 10, 5, 2}},
        {"4, x, 2", {4, 2}, {4, 2}},
        {"1.5, 2", {1, 2}, {1, 2}},
        {"1 0, 5", {10, 5}, {10, 5}},
        {"12px,3", {12, 3}, {12, 3}},
        {"-3, +4", {-3, 4}, {-3, 4}},
        {"+-3, 4", {4}, {4, 4}},
        // Numbers beyond 32 bits are skipped rather than stopping the parse.
        {"99999999999, 4", {4}, {4, 4}},
        {"2147483647, -2147483648, 2147483648", {2147483647.f, -2147483648.f}, {2147483647.f, -2147483648.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orrery::parseDash(c.text), c.parsed);
        EXPECT_EQ(orrery::validateAndFixDashPattern(c.text), c.fixed);
    }
}

TEST(DashPattern, EffectStartsOffsetPatternLengthsIn) {
    const struct {
        std::string text;
        double offset;
        std::vector<float> intervals;
        float phase;
    } cases[] = {
        {"10, 5", 0.0, {10, 5}, 0.0f},
        {"10, 5", 0.5, {10, 5}, 7.5f},
        {"10, 5", 1.0, {10, 5}, 0.0f},
        {"3", 0.25, {3, 3}, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.offset);
        const sk_sp<SkPathEffect> effect = orrery::dashPathEffect(c.text, c.offset);
        ASSERT_TRUE(effect);
        std::vector<SkScalar> intervals(c.intervals.size());
        SkPathEffect::DashInfo info(intervals.data(), int32_t(intervals.size()), 0);
        ASSERT_EQ(effect->asADash(&info), SkPathEffect::kDash_DashType);
        EXPECT_EQ(intervals, c.intervals);
        EXPECT_FLOAT_EQ(info.fPhase, c.phase);
    }
    for (const char* text : {"", " , ", "-2, 4", "0, 0"})
        EXPECT_FALSE(orrery::dashPathEffect(text, 0.0)) << text;
}

} // namespace

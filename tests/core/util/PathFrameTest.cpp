#include "core/util/PathFrame.h"
#include "core/util/LegacyPathFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(PathFrames, EachKindDrawsFrameIdsFromItsOwnCounter) {
    const LegacyPathFrame first;
    const orrery::editable::PathFrame between;
    const LegacyPathFrame second;
    EXPECT_EQ(second.key.uid, first.key.uid + 1);
    EXPECT_EQ(between.key.uid, orrery::editable::PathFrame::sCounter.load());
    EXPECT_EQ(orrery::editable::PathFrame::generateUid(), between.key.uid + 1);
    EXPECT_TRUE(first.key.isNumeric);
    EXPECT_TRUE(between.key.isNumeric);
}

TEST(PathFrames, LegacyFramesNeverCompareEqual) {
    const LegacyPathFrame frame;
    EXPECT_FALSE(frame == frame);
}

} // namespace

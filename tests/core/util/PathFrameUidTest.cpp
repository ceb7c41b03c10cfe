#include "core/util/PathFrame.h"

#include <gtest/gtest.h>

namespace {

using orrery::editable::PathFrame;

TEST(PathFrameUid, FramesNumberThemselvesAndCopiesKeepTheNumber) {
    const PathFrame first;
    const PathFrame second;
    EXPECT_NE(first.getUid(), 0u);
    EXPECT_EQ(second.getUid(), first.getUid() + 1);
    EXPECT_EQ(first.getUid(), first.key.uid);
    EXPECT_TRUE(first.path.empty());
    EXPECT_TRUE(first.key.isNumeric);

    const PathFrame copy = first;
    EXPECT_EQ(copy.getUid(), first.getUid());
}

TEST(PathFrameUid, GeneratingAUidLeavesFramesAlone) {
    PathFrame frame;
    const uint32_t before = frame.getUid();
    EXPECT_EQ(PathFrame::generateUid(), before + 1);
    EXPECT_EQ(frame.getUid(), before);
    EXPECT_EQ(PathFrame().getUid(), before + 2);
}

} // namespace

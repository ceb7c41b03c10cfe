#include "core/render/painting/SegmentOffsetting.h"
#include "include/core/SkPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orrery::OutlineRecorder;
using orrery::PieceEnds;
using orrery::WidthPoint;

void expectPoint(num2<double> actual, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

TEST(SegmentOffsetting, WidthsFollowTheControlPolygon) {
    const auto widths = orrery::assignControlWidths({{0, 0}, {3, 0}, {3, 1}, {3, 4}}, 2, 8);
    ASSERT_EQ(widths.size(), 4u);
    // Cumulative 0, 3, 4 and 7 of a polygon 7 long.
    EXPECT_DOUBLE_EQ(widths[0].z, 2);
    EXPECT_DOUBLE_EQ(widths[1].z, 2 + 6 * 3.0 / 7);
    EXPECT_DOUBLE_EQ(widths[2].z, 2 + 6 * 4.0 / 7);
    EXPECT_DOUBLE_EQ(widths[3].z, 8);
    EXPECT_EQ(orrery::assignControlWidths({{1, 1}, {1, 1}}, 3, 5)[1].z, 3);
}

TEST(SegmentOffsetting, LegsOffsetToBothSides) {
    const orrery::OffsetLeg leg = orrery::makeOffsetLeg({0, 0}, 1, {10, 0}, 3, 0);
    expectPoint(leg.leftStart, 0, 1);
    expectPoint(leg.leftEnd, 10, 3);
    expectPoint(leg.rightStart, 0, -1);
    expectPoint(leg.rightEnd, 10, -3);
    EXPECT_DOUBLE_EQ(leg.leftAngle, M_PI / 2);
    EXPECT_DOUBLE_EQ(leg.rightAngle, -M_PI / 2);
}

TEST(SegmentOffsetting, ParallelSidesMeetAfterTheNudgeTowardsTheAnchor) {
    const Line2D a{{0, 1}, {5, 1}};
    const Line2D b{{5, 1}, {10, 1}};
    // Collinear: b's start, nearer the anchor, moves towards it, and the lines meet at b's far end.
    const auto met = orrery::intersectOffsetLegs(a, b, {5, 0});
    ASSERT_TRUE(met.has_value());
    expectPoint(*met, 10, 1, 1e-6);
    expectPoint(*orrery::intersectOffsetLegs({{2, 2}, {2, 2}}, b, {0, 0}), 2, 2);
    expectPoint(*orrery::intersectOffsetLegs({{0, 0}, {0, 4}}, {{-1, 1}, {1, 1}}, {0, 0}), 0, 1);
}

TEST(SegmentOffsetting, ControlsStayNearTheirLeg) {
    // Beyond 1.5 half-widths past the leg's end comes back to that distance; short of it likewise.
    expectPoint(orrery::clampOffsetControl({0, 0}, {10, 0}, 2, {20, 5}), 13, 0);
    expectPoint(orrery::clampOffsetControl({0, 0}, {10, 0}, 2, {1, 5}), 7, 0);
    expectPoint(orrery::clampOffsetControl({0, 0}, {10, 0}, 2, {11, 5}), 11, 5);
}

TEST(SegmentOffsetting, AStraightCubicOffsetsOntoItsOffsetLines) {
    PieceEnds ends;
    OutlineRecorder left;
    OutlineRecorder right;
    bool first = true;
    orrery::offsetSegment(ends, left, right, {{0, 0, 2}, {10, 0, 2}, {20, 0, 2}, {30, 0, 2}}, first);
    EXPECT_FALSE(first);
    ASSERT_EQ(left.commands.size(), 2u);
    EXPECT_EQ(left.commands[0].first, OutlineRecorder::Move);
    EXPECT_EQ(left.commands[1].first, OutlineRecorder::Cubic);
    for (const num2<double>& p : left.points)
        EXPECT_NEAR(p.y, 2, 1e-6);
    for (const num2<double>& p : right.points)
        EXPECT_NEAR(p.y, -2, 1e-6);
    // Within 1.5 half-widths of their own control's offset.
    EXPECT_NEAR(left.points[1].x, 10, 3 + 1e-6);
    EXPECT_NEAR(left.points[2].x, 20, 3 + 1e-6);
    expectPoint(ends.first.leftStart, 0, 2);
    expectPoint(ends.last.rightEnd, 30, -2);

    // A following piece continues each side with a line and reports no first leg.
    PieceEnds next;
    orrery::offsetSegment(next, left, right, {{30, 0, 2}, {30, 10, 2}}, first);
    EXPECT_EQ(left.commands[2].first, OutlineRecorder::Line);
    expectPoint(next.first.leftStart, 0, 0);
    expectPoint(next.last.leftEnd, 28, 10);
}

TEST(SegmentOffsetting, ACurvedCubicIsSubdividedUntilItFitsTheTrueOffset) {
    PieceEnds ends;
    OutlineRecorder left;
    OutlineRecorder right;
    bool first = true;
    // A half circle of radius 50 with a 10 wide stroke.
    orrery::offsetSegment(ends, left, right, {{-50, 0, 5}, {-50, 66.7, 5}, {50, 66.7, 5}, {50, 0, 5}}, first);
    EXPECT_GT(left.commands.size(), 2u);
    EXPECT_LE(left.commands.size(), 32u);
    SkPath path;
    left.appendTo(path);
    EXPECT_EQ(path.countVerbs(), static_cast<int>(left.commands.size()));
}

TEST(SegmentOffsetting, RecordedVerbsReplayAsMovesLinesAndCubics) {
    OutlineRecorder recorder;
    recorder.moveTo({0, 0});
    recorder.cubicTo({1, 0}, {2, 1}, {2, 2});
    recorder.lineTo({0, 2});
    recorder.commands.emplace_back(7, 0);
    SkPath path;
    recorder.appendTo(path);
    ASSERT_EQ(path.countVerbs(), 4);
    uint8_t verbs[4];
    path.getVerbs(verbs, 4);
    EXPECT_EQ(verbs[0], SkPath::kMove_Verb);
    EXPECT_EQ(verbs[1], SkPath::kCubic_Verb);
    EXPECT_EQ(verbs[2], SkPath::kLine_Verb);
    EXPECT_EQ(verbs[3], SkPath::kLine_Verb);
}

} // namespace

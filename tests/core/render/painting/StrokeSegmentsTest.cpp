#include "core/render/painting/StrokeSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orrery::CubicPoints;
using orrery::SegmentRun;
using orrery::StrokeSegment;

StrokeSegment line(num2<double> a, num2<double> b) {
    return {std::hypot(b.x - a.x, b.y - a.y), {a, b}};
}

TEST(StrokeSegments, CubicsAreMeasuredUntilFlat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        CubicPoints points;
        double length;
        double tolerance;
    };
    const Case cases[] = {
        {"a straight cubic with even controls is its chord", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 3, 1e-12},
        {"coinciding points measure nothing", {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}, 0, 0},
        // Close to the quarter circle's arc length, pi / 2.
        {"a quarter circle", {{{1, 0}, {1, 0.5523}, {0.5523, 1}, {0, 1}}}, M_PI / 2, 2e-3},
        // A loop back to its start: chord 0, measured through its halves.
        {"a cubic that returns to its start", {{{0, 0}, {10, 10}, {-10, 10}, {0, 0}}}, 20.37, 0.2},
        {"a point that is not a number measures nothing", {{{0, 0}, {nan, 1}, {2, 0}, {3, 0}}}, 0, 0},
        {"an infinite point measures nothing", {{{0, 0}, {1, inf}, {2, 0}, {3, 0}}}, 0, 0},
        {"points so far out that the length overflows",
         {{{-1e308, 0}, {1e308, 1e308}, {-1e308, 0}, {1e308, 0}}},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(orrery::segmentLength(SkPath::kCubic_Verb, c.points), c.length, c.tolerance);
    }
    EXPECT_EQ(orrery::segmentLength(SkPath::kLine_Verb, {{{0, 0}, {3, 4}}}), 5);
    EXPECT_EQ(orrery::segmentLength(SkPath::kQuad_Verb, {{{0, 0}, {3, 4}, {6, 0}}}), 0);
}

TEST(StrokeSegments, TheLengthTableCoversTheWholeParameterRange) {
    const CubicPoints straight{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    EXPECT_DOUBLE_EQ(orrery::parameterAtFraction(straight, 0.5, 0.05), 0.5);
    const CubicPoints bent{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
    orrery::LengthTable table;
    const double total = orrery::buildLengthTable(bent, 0.05, 1.0, table);
    ASSERT_GE(table.size(), 4u);
    double spans = 0;
    double lengths = 0;
    for (const auto& [length, span] : table) {
        EXPECT_LE(span, 0.25);
        spans += span;
        lengths += length;
    }
    EXPECT_DOUBLE_EQ(spans, 1.0);
    EXPECT_NEAR(lengths, total, 1e-9);
    EXPECT_NEAR(total, orrery::cubicLength(bent, 0.05, 0), 1e-9);
    // Symmetric: half the length is reached at half the parameter.
    EXPECT_NEAR(orrery::parameterAtFraction(bent, 0.5, 0.05), 0.5, 1e-9);
    EXPECT_EQ(orrery::parameterAtFraction(bent, 1.5, 0.05), 1.0);
}

TEST(StrokeSegments, SplittingSharesTheLengthProportionally) {
    const StrokeSegment cubic{10, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    const auto [first, second] = orrery::splitSegment(cubic, 0.3);
    EXPECT_DOUBLE_EQ(first.length, 3);
    EXPECT_DOUBLE_EQ(second.length, 7);
    ASSERT_EQ(first.points.size(), 4u);
    ASSERT_EQ(second.points.size(), 4u);
    EXPECT_NEAR(first.points.back().x, 0.9, 1e-9);
    EXPECT_EQ(first.points.back().x, second.points.front().x);
    const auto [a, b] = orrery::splitSegment(line({0, 0}, {0, 8}), 0.25);
    EXPECT_EQ(a.points.size(), 2u);
    EXPECT_DOUBLE_EQ(a.points.back().y, 2);
    EXPECT_DOUBLE_EQ(b.length, 6);
}

TEST(StrokeSegments, RunsFollowTheCutPositions) {
    const SegmentRun twoLines{20, {line({0, 0}, {10, 0}), line({10, 0}, {20, 0})}};
    struct Case {
        const char* name;
        std::vector<double> positions;
        // Per run: the x of its segments' ends, in order.
        std::vector<std::vector<double>> ends;
    };
    const Case cases[] = {
        {"no positions keep the run", {}, {{10, 20}}},
        {"a quarter and three quarters", {0.25, 0.75}, {{5}, {10, 15}, {20}}},
        {"a cut at the start leaves the first run empty", {0, 0.5}, {{}, {10}, {20}}},
        {"a cut at the end never starts its run", {0.5, 1.0}, {{10}, {20}}},
        {"equal positions give an empty run", {0.5, 0.5}, {{10}, {}, {20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SegmentRun> runs = orrery::splitIntoRuns(twoLines, c.positions);
        ASSERT_EQ(runs.size(), c.ends.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            ASSERT_EQ(runs[i].segments.size(), c.ends[i].size()) << i;
            double sum = 0;
            for (size_t j = 0; j < c.ends[i].size(); ++j) {
                EXPECT_DOUBLE_EQ(runs[i].segments[j].points.back().x, c.ends[i][j]);
                sum += runs[i].segments[j].length;
            }
            EXPECT_DOUBLE_EQ(runs[i].length, sum);
        }
    }
}

} // namespace

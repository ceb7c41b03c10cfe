#include "core/geometry/PathResampling.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/Bezier.h"

#include <gtest/gtest.h>

namespace {

using orrery::Path;
using orrery::test::expectPoint;
using orrery::test::points;
using orrery::test::polyline;
using orrery::test::verbs;

constexpr auto M = SkPath::kMove_Verb;
constexpr auto L = SkPath::kLine_Verb;
constexpr auto C = SkPath::kCubic_Verb;
constexpr auto Z = SkPath::kClose_Verb;

TEST(PathResamplingTest, VisitCommandsReportsClosingLines) {
    struct Command {
        SkPath::Verb verb;
        int count;
    };
    struct Case {
        const char* name;
        Path path;
        std::vector<Command> commands;
    };
    const Case cases[] = {
        {"open end", polyline({{0, 0}, {10, 0}, {10, 10}}, true), {{M, 1}, {L, 2}, {L, 2}, {L, 2}, {Z, 0}}},
        {"back at the start",
         polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, true),
         {{M, 1}, {L, 2}, {L, 2}, {L, 2}, {Z, 0}}},
        {"open polyline", polyline({{0, 0}, {10, 0}}, false), {{M, 1}, {L, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Command> seen;
        std::vector<std::array<num2<double>, 4>> arrays;
        orrery::visitCommands(c.path,
                              [&](SkPath::Verb verb, const std::array<num2<double>, 4>& pts, int count) {
                                  seen.push_back({verb, count});
                                  arrays.push_back(pts);
                              });
        ASSERT_EQ(seen.size(), c.commands.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].verb, c.commands[i].verb) << i;
            EXPECT_EQ(seen[i].count, c.commands[i].count) << i;
        }
    }
    // The closing line runs from the last point back to the start.
    std::vector<std::array<num2<double>, 4>> arrays;
    orrery::visitCommands(
        polyline({{0, 0}, {10, 0}, {10, 10}}, true),
        [&](SkPath::Verb, const std::array<num2<double>, 4>& pts, int) { arrays.push_back(pts); });
    ASSERT_EQ(arrays.size(), 5u);
    expectPoint(arrays[3][0], {10, 10}, 0);
    expectPoint(arrays[3][1], {0, 0}, 0);
    expectPoint(arrays[4][0], {0, 0}, 0);
}

Path curves() {
    Path p;
    p.moveTo({0, 0});
    p.quadTo({50, 100}, {100, 0});
    p.cubicTo({130, -50}, {170, 50}, {200, 0});
    p.close();
    return p;
}

TEST(PathResamplingTest, CurvesToLinesAndCurves) {
    const Path source = curves();
    const Bezier quad = Bezier::MakeFromQuad({0, 0}, {50, 100}, {100, 0});

    const Path one = orrery::curveToLines(1, source);
    EXPECT_EQ(verbs(one), (std::vector<SkPath::Verb>{M, L, L, Z}));
    expectPoint(one.pointAt(1), {100, 0}, 0);

    const Path four = orrery::curveToLines(4, source);
    EXPECT_EQ(verbs(four), (std::vector<SkPath::Verb>{M, L, L, L, L, L, L, L, L, Z}));
    for (int i = 1; i <= 4; ++i) {
        expectPoint(four.pointAt(i), quad.getPointAtT(i * 0.25));
    }

    const Path exact = orrery::curveToCurves(1, source);
    EXPECT_EQ(verbs(exact), (std::vector<SkPath::Verb>{M, C, C, Z}));
    expectPoint(exact.pointAt(1), quad.p1);
    expectPoint(exact.pointAt(2), quad.p2);

    const Path split = orrery::curveToCurves(3, source);
    EXPECT_EQ(verbs(split), (std::vector<SkPath::Verb>{M, C, C, C, C, C, C, Z}));
    expectPoint(split.pointAt(3), quad.getPointAtT(1.0 / 3.0));
    expectPoint(split.pointAt(18), {200, 0}, 0);

    const Path cubics = orrery::quadToCubic(source);
    EXPECT_EQ(verbs(cubics), (std::vector<SkPath::Verb>{M, C, C, Z}));
    expectPoint(cubics.pointAt(1), quad.p1);

    // Conics are dropped by the rebuilds; the next command continues from the previous end.
    Path arc;
    arc.moveTo({0, 0});
    arc.arcTo({20, 0}, {20, 10}, 5);
    arc.lineTo({20, 30});
    EXPECT_EQ(verbs(orrery::curveToLines(2, arc)), (std::vector<SkPath::Verb>{M, L, L}));
    EXPECT_EQ(verbs(orrery::quadToCubic(arc)), (std::vector<SkPath::Verb>{M, L, L}));
}

TEST(PathResamplingTest, SplitLongCurvesOnlyForElongatedPaths) {
    struct Case {
        const char* name;
        Path path;
        int curves;
    };
    Path flat;
    flat.moveTo({0, 0});
    flat.cubicTo({30, 5}, {70, 5}, {100, 0});
    flat.lineTo({100, -1.25});
    Path tall;
    tall.moveTo({0, 0});
    tall.cubicTo({30, 20}, {70, 20}, {100, 0});
    tall.lineTo({100, -5});
    const Case cases[] = {
        {"100 x 5", flat, 10},
        {"100 x 20", tall, 1},
        {"horizontal line", polyline({{0, 0}, {100, 0}}, false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path out = orrery::splitLongCurves(10, c.path);
        const auto v = verbs(out);
        EXPECT_EQ(std::count(v.begin(), v.end(), C), c.curves);
        expectPoint(out.boundingRect().size, c.path.boundingRect().size);
    }
}

TEST(PathResamplingTest, ResampleAtFixedSpacing) {
    const Path line = polyline({{0, 0}, {100, 0}}, false);
    const Path out = orrery::resamplePath(line, 10);
    const auto pts = points(out);
    ASSERT_EQ(pts.size(), 10u);
    for (size_t i = 0; i < pts.size(); ++i) {
        expectPoint(pts[i], {100.0 * static_cast<double>(i) / 9.0, 0});
    }
    EXPECT_FALSE(out.isClosed());

    // A closed contour comes back open, its last sample at its start.
    const Path square = orrery::resamplePath(polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true), 25);
    EXPECT_FALSE(square.isClosed());
    expectPoint(square.pointAt(square.pointCount() - 1), {0, 0});
    EXPECT_EQ(square.pointCount(), 16);

    // One contour per source contour.
    Path two = line;
    two.append(polyline({{0, 50}, {50, 50}}, false));
    const Path both = orrery::resamplePath(two, 10);
    const auto v = verbs(both);
    EXPECT_EQ(std::count(v.begin(), v.end(), M), 2);

    // A single sample sits at the start.
    const Path single = orrery::resamplePath(polyline({{3, 4}, {13, 4}}, false), 10);
    ASSERT_EQ(single.pointCount(), 1);
    expectPoint(single.pointAt(0), {3, 4}, 0);
}

TEST(PathResamplingTest, ResampleWithoutPositiveSpacingReturnsTheSource) {
    const Path line = polyline({{0, 0}, {100, 0}}, false);
    for (const double spacing : {0.0, -5.0}) {
        SCOPED_TRACE(spacing);
        const Path out = orrery::resamplePath(line, spacing);
        EXPECT_EQ(verbs(out), verbs(line));
        EXPECT_EQ(out.pointCount(), 2);
    }
}

TEST(PathResamplingTest, DividePath) {
    struct Case {
        const char* name;
        double length;
        int pieces;
    };
    const Case cases[] = {
        {"shorter than the spacing", 9, 1}, {"rounds to one, raised to two", 12, 3}, {"long", 100, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path out = orrery::dividePath(polyline({{0, 0}, {c.length, 0}}, false), 10);
        const auto pts = points(out);
        ASSERT_EQ(pts.size(), static_cast<size_t>(c.pieces + 1));
        for (size_t i = 0; i < pts.size(); ++i) {
            expectPoint(pts[i], {c.length * static_cast<double>(i) / c.pieces, 0});
        }
    }

    // The implicit closing edge is divided even when shorter than the spacing.
    const Path square = orrery::dividePath(polyline({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, true), 10);
    EXPECT_EQ(verbs(square), (std::vector<SkPath::Verb>{M, L, L, L, L, L, L, Z}));
    expectPoint(square.pointAt(4), {0, 5.0 * 2 / 3});

    // Curves become at least two lines.
    Path bump;
    bump.moveTo({0, 0});
    bump.cubicTo({1, 1}, {2, 1}, {3, 0});
    EXPECT_EQ(verbs(orrery::dividePath(bump, 100)), (std::vector<SkPath::Verb>{M, L, L}));

    const Path line = polyline({{0, 0}, {100, 0}}, false);
    EXPECT_EQ(orrery::dividePath(line, 0).pointCount(), 2);
}

TEST(PathResamplingTest, SubdividePoints) {
    struct Case {
        const char* name;
        std::vector<num2<double>> points;
        int maxDivisions;
        double spacing;
        bool closed;
        std::vector<num2<double>> expected;
    };
    const Case cases[] = {
        {"three inserted", {{0, 0}, {10, 0}}, 5, 3, false, {{0, 0}, {2.5, 0}, {5, 0}, {7.5, 0}, {10, 0}}},
        {"capped at the maximum",
         {{0, 0}, {10, 0}},
         2,
         3,
         false,
         {{0, 0}, {10.0 / 3, 0}, {20.0 / 3, 0}, {10, 0}}},
        {"no divisions", {{0, 0}, {10, 0}}, 0, 3, false, {{0, 0}, {10, 0}}},
        {"closed",
         {{0, 0}, {4, 0}, {4, 3}},
         3,
         2,
         true,
         {{0, 0}, {4.0 / 3, 0}, {8.0 / 3, 0}, {4, 0}, {4, 1.5}, {4, 3}, {8.0 / 3, 2}, {4.0 / 3, 1}}},
        {"zero spacing divides as far as allowed",
         {{0, 0}, {9, 0}},
         2,
         0,
         false,
         {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
        {"negative spacing divides nothing", {{0, 0}, {9, 0}}, 2, -1, false, {{0, 0}, {9, 0}}},
        {"empty", {}, 3, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<num2<double>> pts = c.points;
        orrery::subdividePoints(pts, c.maxDivisions, c.spacing, c.closed);
        ASSERT_EQ(pts.size(), c.expected.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            expectPoint(pts[i], c.expected[i], 1e-12);
        }
    }
}

} // namespace

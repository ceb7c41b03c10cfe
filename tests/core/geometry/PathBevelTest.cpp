#include "core/geometry/PathBevel.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/VectorMath.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using orrery::BevelMode;
using orrery::test::expectSamePath;
using orrery::test::points;
using orrery::test::polyline;
using orrery::test::verbs;

constexpr double k = 0.552284749831;

std::function<double(int)> constant(double radius) {
    return [radius](int) { return radius; };
}

orrery::Path closedSquare() {
    return polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
}

// The square with every corner cut r back, joined by round corners or chamfers.
orrery::Path cutSquare(double r, bool round) {
    const double h = r * k;
    orrery::Path p;
    const auto corner = [&](num2<double> c1, num2<double> c2, num2<double> end) {
        if (round)
            p.cubicTo(c1, c2, end);
        else
            p.lineTo(end);
    };
    p.moveTo({r, 0});
    p.lineTo({10 - r, 0});
    corner({10 - r + h, 0}, {10, r - h}, {10, r});
    p.lineTo({10, 10 - r});
    corner({10, 10 - r + h}, {10 - r + h, 10}, {10 - r, 10});
    p.lineTo({r, 10});
    corner({r - h, 10}, {0, 10 - r + h}, {0, 10 - r});
    p.lineTo({0, r});
    corner({0, r - h}, {r - h, 0}, {r, 0});
    p.close();
    return p;
}

TEST(PathBevel, SquareCornersAreCutBackAndJoined) {
    orrery::Path sharp;
    sharp.moveTo({0, 0});
    sharp.lineTo({10, 0});
    sharp.lineTo({10, 10});
    sharp.lineTo({0, 10});
    sharp.lineTo({0, 0});
    sharp.close();
    const struct {
        const char* name;
        BevelMode mode;
        double radius;
        orrery::Path expected;
    } cases[] = {
        {"round", BevelMode::Round, 2, cutSquare(2, true)},
        {"chamfer", BevelMode::Chamfer, 2, cutSquare(2, false)},
        {"radius limited to half a side", BevelMode::Round, 8, cutSquare(5, true)},
        {"zero radius keeps the corners", BevelMode::Round, 0, sharp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePath(orrery::bevelPath(closedSquare(), c.mode, constant(c.radius), false), c.expected,
                       1e-5);
    }
    const std::vector<num2<double>> round = points(cutSquare(2, true));
    orrery::test::expectPoint(round[2], {9.104569499662, 0});
    orrery::test::expectPoint(round[3], {10, 0.895430500338});
}

TEST(PathBevel, RadiusIsAskedOfTheCornerPointIndex) {
    // Corner point i of the square gets radius i + 1; the closing corner is point 0.
    const orrery::Path result = orrery::bevelPath(
        closedSquare(), BevelMode::Chamfer, [](int i) { return i + 1.0; }, false);
    const std::vector<num2<double>> expected = {{1, 0},  {8, 0}, {10, 2}, {10, 7}, {7, 10},
                                                {4, 10}, {0, 6}, {0, 1},  {1, 0}};
    const std::vector<num2<double>> actual = points(result);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        orrery::test::expectPoint(actual[i], expected[i]);
    }
}

TEST(PathBevel, OpenContoursMayUseTheWholeEndSegments) {
    const orrery::Path corner = polyline({{0, 0}, {10, 0}, {10, 10}}, false);
    const struct {
        bool toEndPoints;
        double cut;
    } cases[] = {{false, 5}, {true, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toEndPoints);
        const double h = c.cut * k;
        orrery::Path expected;
        expected.moveTo({0, 0});
        expected.lineTo({10 - c.cut, 0});
        expected.cubicTo({10 - c.cut + h, 0}, {10, c.cut - h}, {10, c.cut});
        expected.lineTo({10, 10});
        expectSamePath(orrery::bevelPath(corner, BevelMode::Round, constant(8), c.toEndPoints), expected,
                       1e-5);
    }
}

TEST(PathBevel, DegenerateAndConicSegmentsAreLeftOut) {
    orrery::Path tiny;
    tiny.moveTo({0, 0});
    tiny.lineTo({0.005, 0});
    tiny.moveTo({5, 5});
    tiny.cubicTo({50, 50}, {60, -40}, {5, 5.009});
    EXPECT_TRUE(orrery::bevelPath(tiny, BevelMode::Round, constant(1), false).empty());

    orrery::Path conic;
    conic.moveTo({0, 0});
    conic.lineTo({10, 0});
    conic.path.conicTo(15, 5, 10, 10, 0.7f);
    conic.lineTo({0, 10});
    const orrery::Path joined = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
    expectSamePath(orrery::bevelPath(conic, BevelMode::Chamfer, constant(0), false), joined);

    // A run of moves keeps only the last.
    orrery::Path moves = polyline({{1, 1}, {20, 0}, {30, 0}}, false);
    moves.path.moveTo(0, 0);
    moves.path.moveTo(20, 0);
    moves.path.lineTo(30, 0);
    const orrery::Path beveled = orrery::bevelPath(moves, BevelMode::Round, constant(0), false);
    EXPECT_EQ(verbs(beveled),
              (std::vector<SkPath::Verb>{SkPath::kMove_Verb, SkPath::kLine_Verb, SkPath::kLine_Verb,
                                         SkPath::kMove_Verb, SkPath::kLine_Verb}));
    orrery::test::expectPoint(points(beveled)[3], {20, 0});
}

TEST(PathBevel, CurvesComeOutAsCubicsWithCornerHandlesAlongTheirTangent) {
    orrery::Path path;
    path.moveTo({0, 0});
    path.quadTo({10, 0}, {10, 10});
    path.lineTo({20, 10});
    const orrery::Path result = orrery::bevelPath(path, BevelMode::Round, constant(2), false);
    ASSERT_EQ(verbs(result), (std::vector<SkPath::Verb>{SkPath::kMove_Verb, SkPath::kCubic_Verb,
                                                        SkPath::kCubic_Verb, SkPath::kLine_Verb}));
    const std::vector<num2<double>> p = points(result);
    // The corner leaves the curve without a kink and arrives along the line.
    const num2<double> curveTangent = orrery::minus(p[3], p[2]);
    const num2<double> cornerStart = orrery::minus(p[4], p[3]);
    EXPECT_NEAR(orrery::cross(curveTangent, cornerStart), 0.0, 1e-3);
    EXPECT_GT(orrery::dot(curveTangent, cornerStart), 0.0);
    EXPECT_NEAR(p[5].y, 10.0, 1e-5);
    orrery::test::expectPoint(p[6], {12, 10});
    orrery::test::expectPoint(p[7], {20, 10});
}

TEST(PathBevel, AnEmptyRadiusFunctionFailsAtTheFirstCorner) {
    EXPECT_THROW(orrery::bevelPath(closedSquare(), BevelMode::Round, {}, false), std::bad_function_call);
    EXPECT_TRUE(orrery::bevelPath(orrery::Path(), BevelMode::Round, {}, false).empty());
}

} // namespace

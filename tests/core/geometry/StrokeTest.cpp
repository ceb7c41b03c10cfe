#include "core/geometry/Stroke.h"
#include "core/geometry/Path.h"
#include "include/core/SkPaint.h"
#include "include/effects/SkDashPathEffect.h"
#include "tests/core/geometry/GeometryTestUtils.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using orrery::test::square;
orrery::Path polyline(const std::vector<num2<double>>& points) {
    orrery::Path path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        path.lineTo(points[i]);
    }
    return path;
}

struct Box {
    double left, top, right, bottom;
};

void expectBounds(const orrery::Path& path, Box b) {
    const orrery::Rect r = path.boundingRect();
    EXPECT_NEAR(r.position.x, b.left, 1e-3);
    EXPECT_NEAR(r.position.y, b.top, 1e-3);
    EXPECT_NEAR(r.position.x + r.size.x, b.right, 1e-3);
    EXPECT_NEAR(r.position.y + r.size.y, b.bottom, 1e-3);
}

Stroke strokeOf(double width, int32_t align) {
    Stroke stroke;
    stroke.width = width;
    stroke.align = align;
    return stroke;
}

TEST(StrokeApply, AlignmentPutsTheBandOnEitherSideOfClosedContours) {
    const struct {
        const char* name;
        int32_t align;
        Box bounds;
        std::vector<num2<double>> inside;
        std::vector<num2<double>> outside;
    } cases[] = {
        {"centred", 0, {-2, -2, 12, 12}, {{1, 5}, {-1.5, 5}}, {{5, 5}, {-2.5, 5}}},
        {"inside", 1, {0, 0, 10, 10}, {{1, 5}, {3.5, 5}}, {{5, 5}, {-1, 5}}},
        {"outside", 2, {-4, -4, 14, 14}, {{-1, 5}, {-3.5, 5}}, {{1, 5}, {5, 5}, {-4.5, 5}}},
        {"any other value is outside", 7, {-4, -4, 14, 14}, {{-3.5, 5}}, {{1, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::Path path = square(0, 0, 10);
        strokeOf(4, c.align).apply(path);
        expectBounds(path, c.bounds);
        for (const num2<double>& p : c.inside) {
            EXPECT_TRUE(path.contains(p)) << p.x << ", " << p.y;
        }
        for (const num2<double>& p : c.outside) {
            EXPECT_FALSE(path.contains(p)) << p.x << ", " << p.y;
        }
    }
}

TEST(StrokeApply, AlignedStrokesStrokeOpenContoursAsTheyAre) {
    orrery::Path path = square(0, 0, 10);
    path.append(polyline({{0, 20}, {10, 20}}));
    strokeOf(2, 1).apply(path);
    expectBounds(path, {0, 0, 10, 21});
    EXPECT_TRUE(path.contains({5, 19.5}));
    EXPECT_TRUE(path.contains({5, 20.5}));
    EXPECT_TRUE(path.contains({1.5, 5}));
    EXPECT_FALSE(path.contains({5, 5}));
}

TEST(StrokeApply, AHairlineLeavesTheCentreLine) {
    orrery::Path path = polyline({{0, 0}, {10, 5}});
    Stroke stroke = strokeOf(4, 0);
    stroke.style = 2;
    stroke.apply(path);
    EXPECT_EQ(path.verbCount(), 2);
    expectBounds(path, {0, 0, 10, 5});
}

TEST(StrokeApply, AnAlignedHairlineCutsABandOfItsWidth) {
    orrery::Path path = square(0, 0, 10);
    Stroke stroke = strokeOf(2, 1);
    stroke.style = 2;
    stroke.apply(path);
    expectBounds(path, {0, 0, 10, 10});
    EXPECT_TRUE(path.contains({1, 5}));
    EXPECT_FALSE(path.contains({5, 5}));
}

TEST(StrokeApply, AnEmptyPathStaysEmpty) {
    for (int32_t align : {0, 1, 2}) {
        orrery::Path path;
        strokeOf(3, align).apply(path);
        EXPECT_TRUE(path.empty()) << align;
    }
}

TEST(StrokeApply, TrimmingHappensBeforeStroking) {
    orrery::Path path = polyline({{0, 0}, {100, 0}});
    Stroke stroke = strokeOf(2, 0);
    stroke.trimEnabled = true;
    stroke.trim.end = 0.5;
    stroke.apply(path);
    expectBounds(path, {0, -1, 50, 1});
}

TEST(StrokeApply, ATrimmedClosedContourCutToOneSideHasButtCaps) {
    // The trimmed piece runs along the top edge from x 40 to 80; square caps would reach
    // further unless the side cut turns them into butt caps.
    const struct {
        const char* name;
        int32_t align;
        Box bounds;
    } cases[] = {
        {"centred keeps its caps", 0, {38, -2, 82, 2}},
        {"inside", 1, {40, 0, 80, 4}},
        {"outside", 2, {40, -4, 80, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::Path path = square(0, 0, 100);
        Stroke stroke = strokeOf(4, c.align);
        stroke.cap = SkPaint::kSquare_Cap;
        stroke.trimEnabled = true;
        stroke.trim.start = 0.1;
        stroke.trim.end = 0.2;
        stroke.apply(path);
        expectBounds(path, c.bounds);
    }
}

TEST(StrokeApply, TheDashFiltersThePathBeforeStroking) {
    orrery::Path path = polyline({{0, 0}, {100, 0}});
    Stroke stroke = strokeOf(2, 0);
    const SkScalar intervals[] = {10, 10};
    stroke.dash = SkDashPathEffect::Make(intervals, 2, 0);
    stroke.apply(path);
    EXPECT_TRUE(path.contains({5, 0}));
    EXPECT_FALSE(path.contains({15, 0}));
    EXPECT_TRUE(path.contains({85, 0}));
    expectBounds(path, {0, -1, 90, 1});
}

TEST(StrokeApply, SettingsReachTheStrokerAsSkiaTakesThem) {
    const std::vector<num2<double>> zigzag = {{0, 0}, {30, 40}, {60, 0}, {62, 30}};
    const struct {
        const char* name;
        int32_t cap;
        uint8_t join;
        double miter;
    } cases[] = {
        {"butt and miter", 0, 0, 10.0},
        {"round and round", 1, 1, 10.0},
        {"square and bevel", 2, 2, 10.0},
        {"miter beyond its limit", 0, 0, 1.5},
    };
    const char* caps[] = {"butt", "round", "square"};
    const char* joins[] = {"miter", "round", "bevel"};
    nlohmann::json cmds = {{0, zigzag[0].x, zigzag[0].y}};
    for (size_t i = 1; i < zigzag.size(); ++i) {
        cmds.push_back({1, zigzag[i].x, zigzag[i].y});
    }
    nlohmann::json queries = nlohmann::json::array();
    for (const auto& c : cases) {
        queries.push_back({{"op", "stroke.path"},
                           {"path", {{"cmds", cmds}}},
                           {"width", 6},
                           {"miter", c.miter},
                           {"cap", caps[c.cap]},
                           {"join", joins[c.join]}});
    }
    const nlohmann::json results = orrery::test::skref(queries);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        orrery::Path path = polyline(zigzag);
        Stroke stroke = strokeOf(6, 0);
        stroke.cap = cases[i].cap;
        stroke.join = cases[i].join;
        stroke.miterLimit = cases[i].miter;
        stroke.apply(path);
        const auto& b = results[i]["bounds"];
        expectBounds(path, {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()});
    }
}

TEST(StrokeApply, StylesOutsideTheKnownOnesStrokeAsTheDefaults) {
    const std::vector<num2<double>> zigzag = {{0, 0}, {30, 40}, {60, 0}};
    orrery::Path expected = polyline(zigzag);
    strokeOf(6, 0).apply(expected);
    const struct {
        int32_t cap;
        uint8_t join;
    } cases[] = {{7, 0}, {-1, 0}, {0, 3}, {0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cap << " " << int(c.join));
        orrery::Path path = polyline(zigzag);
        Stroke stroke = strokeOf(6, 0);
        stroke.cap = c.cap;
        stroke.join = c.join;
        stroke.apply(path);
        ASSERT_EQ(path.pointCount(), expected.pointCount());
        for (int i = 0; i < path.pointCount(); ++i)
            EXPECT_EQ(path.pointAt(i), expected.pointAt(i));
    }
}

TEST(StrokeApply, CopiesShareTheDashAndMovesTakeIt) {
    const SkScalar intervals[] = {4, 2};
    Stroke source;
    source.dash = SkDashPathEffect::Make(intervals, 2, 0);
    const Stroke copy = source;
    EXPECT_EQ(copy.dash.get(), source.dash.get());
    EXPECT_FALSE(source.dash->unique());

    Stroke constructed(std::move(source));
    EXPECT_FALSE(source.dash);
    Stroke assigned;
    assigned = std::move(constructed);
    EXPECT_FALSE(constructed.dash);
    EXPECT_EQ(assigned.dash.get(), copy.dash.get());

    // The moved stroke dashes as the original would.
    orrery::Path path = polyline({{0, 0}, {12, 0}});
    assigned.apply(path);
    EXPECT_TRUE(path.contains({1, 0}));
    EXPECT_FALSE(path.contains({5, 0}));
}

} // namespace

#include "core/geometry/BasePath.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "tests/core/geometry/LegacyPathFixtures.h"
#include "core/geometry/LegacyEditablePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entry = BasePath::Entry;
using orrery::test::kCloseEntry;
using orrery::test::kCubicEntry;
using orrery::test::kLineEntry;
using orrery::test::kMoveEntry;
using orrery::test::expectPoint;
using orrery::test::expectSamePath;
using orrery::test::polyline;


std::vector<uint32_t> typesOf(const BasePath& path) {
    std::vector<uint32_t> types;
    for (const Entry& entry : path.getEntries())
        types.push_back(entry.type);
    return types;
}

std::vector<num2<double>> pointsOf(const BasePath& path) {
    std::vector<num2<double>> points;
    for (const Entry& entry : path.getEntries())
        points.push_back(entry.pt);
    return points;
}

TEST(LegacyPathConversion, ClosedPolygonsRecordOneEntryPerCorner) {
    orrery::Path explicitReturn = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true);
    for (const orrery::Path& source :
         {polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), explicitReturn}) {
        const BasePath recorded(source);
        EXPECT_EQ(typesOf(recorded), (std::vector<uint32_t>{kMoveEntry, kLineEntry, kLineEntry, kLineEntry, kCloseEntry}));
        const std::vector<num2<double>> expected = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        EXPECT_EQ(pointsOf(recorded), expected);
        EXPECT_TRUE(recorded.indexStale);
    }
}

TEST(LegacyPathConversion, AnOpenCubicKeepsItsFirstHandleOnTheMove) {
    orrery::Path source;
    source.moveTo({0, 0});
    source.cubicTo({1, 1}, {2, 1}, {3, 0});
    const LegacyEditablePath legacy(source);
    const BasePath& recorded = legacy.rawPath();
    ASSERT_EQ(typesOf(recorded), (std::vector<uint32_t>{kCubicEntry, kCubicEntry}));
    const Entry& start = recorded.getEntry(0);
    EXPECT_TRUE(start.startsContour);
    expectPoint(start.pt, {0, 0});
    expectPoint(start.out, {1, 1});
    const Entry& end = recorded.getEntry(1);
    EXPECT_FALSE(end.startsContour);
    expectPoint(end.in, {2, 1});
    expectPoint(end.pt, {3, 0});
}

TEST(LegacyPathConversion, HandleLocksFollowTheHandles) {
    const struct {
        const char* name;
        num2<double> in;
        num2<double> out;
        bool posLocked;
        bool weightLocked;
    } cases[] = {
        {"opposite and equal", {8, 0}, {12, 0}, true, true},
        {"opposite, unequal", {8, 0}, {15, 0}, true, false},
        {"bent, equal", {8, 0}, {10, 2}, false, true},
        {"both on the point", {10, 0}, {10, 0}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orrery::Path source;
        source.moveTo({0, 0});
        source.cubicTo({2, 2}, c.in, {10, 0});
        source.cubicTo(c.out, {18, 2}, {20, 0});
        const BasePath recorded(source);
        ASSERT_EQ(recorded.size(), 3);
        const Entry& joint = recorded.getEntry(1);
        EXPECT_EQ(joint.posLocked, c.posLocked);
        EXPECT_EQ(joint.weightLocked, c.weightLocked);
    }
}

TEST(LegacyPathConversion, ContoursSplitAtMovesClosesAndMarkedEntries) {
    BasePath path = orrery::test::twoLegacyContours();
    std::vector<BasePath::Contour> contours = path.getContours();
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0].entries().size(), 3u);
    EXPECT_TRUE(contours[0].closed());
    EXPECT_EQ(contours[1].entries().size(), 2u);
    EXPECT_FALSE(contours[1].closed());
    EXPECT_FALSE(contours[0].record->hasCubic);

    Entry marked;
    marked.type = kCubicEntry;
    marked.startsContour = true;
    path.addEntry(marked);
    contours = path.getContours();
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(contours[2].entries().size(), 1u);
    EXPECT_TRUE(contours[2].record->hasCubic);

    BasePath::Contour moved = std::move(contours[2]);
    EXPECT_EQ(contours[2].record, nullptr);
    const BasePath::Contour copy = moved;
    EXPECT_EQ(copy.entries().size(), 1u);
    EXPECT_NE(copy.record, moved.record);
}

TEST(LegacyPathConversion, DrawingLegacyEntries) {
    BasePath polygon;
    polygon.moveTo({0, 0});
    polygon.lineTo({100, 0});
    polygon.lineTo({100, 100});
    polygon.close();
    expectSamePath(polygon.generatePath(), polyline({{0, 0}, {100, 0}, {100, 100}}, true));
    EXPECT_EQ(polygon.getEntries().back().type, kCloseEntry);

    BasePath single;
    single.moveTo({1, 1});
    EXPECT_TRUE(single.generatePath().empty());
    EXPECT_TRUE(BasePath().generatePath().empty());

    // Handles read back from a stored document: in and out around each point of a closed curve.
    BasePath loop;
    loop.addBezier({-2, 0}, {2, 0}, {0, 0}, true, true);
    loop.addBezier({10, -2}, {10, 2}, {10, 0}, true, true);
    loop.close();
    orrery::Path expected;
    expected.moveTo({10, 0});
    expected.cubicTo({10, 2}, {-2, 0}, {0, 0});
    expected.cubicTo({2, 0}, {10, -2}, {10, 0});
    expected.close();
    expectSamePath(loop.generatePath(), expected);
}

TEST(LegacyPathConversion, DrawingKeepsTheFillRule) {
    orrery::Path source = polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    source.setFillRule(SkPathFillType::kEvenOdd);
    const BasePath recorded(source);
    EXPECT_EQ(recorded.getFillType(), SkPathFillType::kEvenOdd);
    EXPECT_EQ(recorded.generatePath().fillRule(), SkPathFillType::kEvenOdd);
}

TEST(LegacyPathConversion, PathsSurviveRecordingAndDrawing) {
    orrery::Path ellipse;
    ellipse.addEllipse({0, 0}, {10, 5}, false);
    orrery::Path twoCubics;
    twoCubics.moveTo({0, 0});
    twoCubics.cubicTo({1, 1}, {2, 1}, {3, 0});
    twoCubics.moveTo({10, 0});
    twoCubics.cubicTo({11, 1}, {12, 1}, {13, 0});
    orrery::Path quadThenLine;
    quadThenLine.moveTo({0, 0});
    quadThenLine.quadTo({5, 5}, {10, 0});
    quadThenLine.lineTo({10, 10});
    orrery::Path cubicThenLines;
    cubicThenLines.moveTo({0, 0});
    cubicThenLines.cubicTo({1, 1}, {2, 1}, {3, 0});
    cubicThenLines.lineTo({5, 0});
    cubicThenLines.lineTo({6, 5});
    orrery::Path lineThenCubic;
    lineThenCubic.moveTo({0, 0});
    lineThenCubic.lineTo({10, 0});
    lineThenCubic.cubicTo({15, 0}, {20, 5}, {20, 10});
    lineThenCubic.close();
    // The same outline, started from the point before the close.
    orrery::Path lineThenCubicDrawn;
    lineThenCubicDrawn.moveTo({20, 10});
    lineThenCubicDrawn.lineTo({0, 0});
    lineThenCubicDrawn.lineTo({10, 0});
    lineThenCubicDrawn.cubicTo({15, 0}, {20, 5}, {20, 10});
    lineThenCubicDrawn.close();
    const struct {
        const char* name;
        orrery::Path source;
        orrery::Path drawn;
    } cases[] = {
        {"closed cubics", ellipse, ellipse},
        {"open cubic contours each keep their own handles", twoCubics, twoCubics},
        {"quadratic and line", quadThenLine, quadThenLine},
        {"lines after a cubic", cubicThenLines, cubicThenLines},
        {"a line before a cubic in a closed contour", lineThenCubic, lineThenCubicDrawn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePath(BasePath(c.source).generatePath(), c.drawn, 1e-5);
    }
}

} // namespace

#include "core/geometry/LegacyEditablePath.h"

#include "tests/core/geometry/LegacyPathFixtures.h"

#include "include/core/SkMatrix.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Entry = BasePath::Entry;
using orrery::test::kCloseEntry;
using orrery::test::kCubicEntry;
using orrery::test::kLineEntry;
using orrery::test::kMoveEntry;
using orrery::test::kQuadEntry;


void expectPoint(const num2<double>& actual, const num2<double>& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

unsigned long uidAt(const BasePath& path, int i) {
    return path.getEntry(i).uid;
}

using orrery::test::twoLegacyContours;

class LegacyEditablePathTest : public orrery::test::LogCaptureTest {};

TEST(LegacyEditablePath, BuildingAppendsEntriesWithFreshIds) {
    BasePath first;
    first.moveTo({1, 2});
    first.quadTo({5, 5}, {10, 0});
    first.addBezier({1, 1}, {2, 2}, {3, 3}, false, true);
    first.close();
    const Entry scratch;
    BasePath second;
    second.lineTo({4, 4});
    EXPECT_TRUE(first.indexStale);

    ASSERT_EQ(first.size(), 4);
    for (int i = 1; i < first.size(); ++i)
        EXPECT_EQ(uidAt(first, i), uidAt(first, i - 1) + 1);
    EXPECT_EQ(scratch.uid, uidAt(first, 3) + 1);
    EXPECT_EQ(uidAt(second, 0), scratch.uid + 1);

    const Entry& move = first.getEntry(0);
    EXPECT_EQ(move.type, kMoveEntry);
    expectPoint(move.in, {1, 2});
    expectPoint(move.out, {1, 2});
    const Entry& quad = first.getEntry(1);
    EXPECT_EQ(quad.type, kQuadEntry);
    expectPoint(quad.pt, {10, 0});
    expectPoint(quad.out, {5, 5});
    expectPoint(quad.in, {0, 0});
    const Entry& cubic = first.getEntry(2);
    EXPECT_EQ(cubic.type, kCubicEntry);
    expectPoint(cubic.in, {1, 1});
    expectPoint(cubic.out, {2, 2});
    expectPoint(cubic.pt, {3, 3});
    EXPECT_FALSE(cubic.posLocked);
    EXPECT_TRUE(cubic.weightLocked);
    EXPECT_EQ(first.getLastEntry().type, kCloseEntry);
    EXPECT_EQ(first.getPenultimateEntry().uid, cubic.uid);
}

TEST(LegacyEditablePath, NeighboursByUid) {
    const BasePath path = twoLegacyContours();
    const unsigned long none = uidAt(path, 4) + 1000;
    const struct {
        const char* name;
        std::optional<Entry> actual;
        int expected; // position, -1 for nothing
    } cases[] = {
        {"entry", path.getEntryFromUid(uidAt(path, 2)), 2},
        {"unknown entry", path.getEntryFromUid(none), -1},
        {"next", path.getNextEntry(uidAt(path, 0)), 1},
        {"next of the last", path.getNextEntry(uidAt(path, 4)), -1},
        {"next of an unknown", path.getNextEntry(none), -1},
        {"previous", path.getPreviousEntry(uidAt(path, 3)), 2},
        {"previous of the first", path.getPreviousEntry(uidAt(path, 0)), -1},
        {"previous of an unknown is the last", path.getPreviousEntry(none), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.actual.has_value(), c.expected >= 0);
        if (c.actual) {
            EXPECT_EQ(c.actual->uid, uidAt(path, c.expected));
        }
    }
}

TEST(LegacyEditablePath, ContourQueries) {
    BasePath path = twoLegacyContours();
    unsigned long none = uidAt(path, 4) + 1000;
    const struct {
        int entry; // -1: a uid no entry has
        bool closed;
        int first;
        int last;
        size_t size;
    } cases[] = {
        {0, false, 0, 2, 3}, // a move ends the closed scan at once
        {1, true, 0, 2, 3},  {2, true, 0, 2, 3},   {3, false, 3, 4, 2},
        {4, false, 3, 4, 2}, {-1, false, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        unsigned long uid = c.entry < 0 ? none : uidAt(path, c.entry);
        EXPECT_EQ(path.isContourClosed(uid), c.closed);
        EXPECT_EQ(path.getFirstEntryInContour(uid).uid, uidAt(path, c.first));
        EXPECT_EQ(path.getLastEntryInContour(uid).uid, uidAt(path, c.last));
        EXPECT_EQ(path.getContourSize(uid), c.size);
    }

    // A run of moves stays one contour; a lone entry is its own answer.
    BasePath moves;
    moves.moveTo({0, 0});
    moves.moveTo({1, 0});
    moves.lineTo({2, 0});
    EXPECT_EQ(moves.getContourSize(uidAt(moves, 2)), 3u);
    BasePath single;
    single.lineTo({1, 1});
    EXPECT_EQ(single.getContourSize(none), 1u);
}

TEST_F(LegacyEditablePathTest, EditingByUid) {
    BasePath path = twoLegacyContours();
    path.invalidate();
    Entry extra;
    extra.type = kLineEntry;
    extra.setAll({5, 5});
    EXPECT_TRUE(path.insertEntry(extra, uidAt(path, 1)));
    EXPECT_TRUE(path.indexStale);
    EXPECT_EQ(uidAt(path, 2), extra.uid);
    EXPECT_FALSE(path.insertEntry(extra, 0));

    extra.pt = {6, 6};
    EXPECT_TRUE(path.setEntry(extra));
    expectPoint(path.getEntry(2).pt, {6, 6});
    Entry stranger;
    EXPECT_FALSE(path.setEntry(stranger));

    unsigned long uid = extra.uid;
    path.remove(uid);
    EXPECT_EQ(path.size(), 5);
    unsigned long unknown = stranger.uid;
    path.remove(unknown);
    EXPECT_EQ(path.size(), 5);
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"Could not delete Path Entry with UID: " + std::to_string(unknown)});
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Could not delete Path Entry with UID: " + std::to_string(unknown)));

    path.transform(SkMatrix::Translate(1, 2));
    expectPoint(path.getEntry(1).pt, {11, 2});
    expectPoint(path.getEntry(1).in, {11, 2});
    expectPoint(path.getEntry(2).pt, {1, 2}); // close entries move too

    LegacyEditablePath legacy(path);
    legacy.removeEntry(uidAt(path, 0));
    EXPECT_EQ(legacy.rawPath().size(), 4);
    EXPECT_EQ(path.size(), 5);

    std::vector<Entry> list = {path.getEntry(0)};
    path.setEntries(list);
    EXPECT_EQ(path.size(), 1);
    path.clear();
    EXPECT_EQ(path.size(), 0);
}

TEST_F(LegacyEditablePathTest, PointKindsAndSelectionKinds) {
    BasePath path;
    path.moveTo({0, 0});
    path.lineTo({1, 0});
    path.addBezier({1, 1}, {2, 2}, {3, 3}, true, true);
    path.quadTo({4, 4}, {5, 0});
    path.close();
    const BasePath::PathPointType expected[] = {BasePath::MovePoint, BasePath::LinePoint,
                                                BasePath::CubicPoint, BasePath::QuadPoint, BasePath::NoPoint};
    for (int i = 0; i < path.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(path.verbToIndexType(uidAt(path, i)), expected[i]);
    }
    EXPECT_EQ(path.verbToIndexType(uidAt(path, 4) + 1000), BasePath::NoPoint);
    EXPECT_EQ(log.texts(), (std::vector<std::string>(2, "Error checking index type for UID")));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error checking index type for UID"));

    const int selection[] = {0, 0, 0, 1, 2, 0, 2, 1, 1};
    for (int t = 0; t < 9; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(static_cast<int>(LegacyEditablePath::selectionTypeFromIndexType(
                      static_cast<BasePath::PathPointType>(t))),
                  selection[t]);
    }
}

TEST(LegacyEditablePath, EntryNormalsAverageTheNeighbouringSegments) {
    BasePath path;
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.lineTo({10, 10});
    path.close();
    BasePath lone;
    lone.moveTo({3, 3});
    const struct {
        const char* name;
        const BasePath& path;
        unsigned long uid;
        num2<double> expected;
    } cases[] = {
        {"move closes round to the last point",
         path,
         uidAt(path, 0),
         {-0.35355339059327373, 0.8535533905932737}},
        {"middle point", path, uidAt(path, 1), {-0.5, 0.5}},
        {"point before the close turns to the first",
         path,
         uidAt(path, 2),
         {-0.14644660940672627, -0.35355339059327373}},
        {"no neighbours", lone, uidAt(lone, 0), {0, 0}},
        {"unknown uid", path, uidAt(path, 3) + 1000, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoint(c.path.getNormalForEntry(c.uid), c.expected);
    }
}

TEST(LegacyEditablePath, NearestPointsCountHandlesAndFollowEdits) {
    BasePath path;
    path.moveTo({0, 0});
    path.addBezier({1, 1}, {2, 2}, {3, 3}, true, true);
    path.quadTo({5, 0}, {6, 0});
    path.close();
    const auto nearest = path.nearestPoint({2.1, 2.1});
    EXPECT_EQ(nearest.first, (std::vector<double>{2, 2}));
    EXPECT_EQ(nearest.second, 2u);
    EXPECT_FALSE(path.indexStale);

    auto around = path.pointsInNeighbourhood({0, 0}, 1.5);
    std::sort(around.begin(), around.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(around[1].first, (std::vector<double>{1, 1}));
    EXPECT_EQ(around[1].second, 1u);

    Entry far;
    far.type = kLineEntry;
    far.setAll({100, 100});
    path.addEntry(far);
    EXPECT_EQ(path.nearestPoint({99, 99}).second, 6u);
}

TEST(LegacyEditablePath, EntriesAreFoundByValueNotByUid) {
    LegacyEditablePath legacy(twoLegacyContours());
    Entry probe = legacy.rawPath().getEntry(3);
    probe.uid = 0;
    EXPECT_EQ(legacy.getIndexForEntry(probe), 3);
    probe.pt = {20.0009, 0};
    EXPECT_EQ(legacy.getIndexForEntry(probe), 3);
    probe.posLocked = false;
    EXPECT_EQ(legacy.getIndexForEntry(probe), -1);
}

TEST_F(LegacyEditablePathTest, DumpWritesOneDebugLinePerEntry) {
    LegacyEditablePath legacy;
    legacy.path.moveTo({1, 2.5});
    legacy.path.lineTo({3, 4});
    legacy.path.quadTo({1, 1}, {2, 2});
    legacy.path.addBezier({0.1234567, 0}, {1, 1}, {-2, 2}, true, false);
    legacy.path.close();
    Entry conic;
    conic.type = 3;
    legacy.path.addEntry(conic);
    legacy.dump();
    const std::string move = std::to_string(legacy.rawPath().getEntry(0).uid);
    const std::string cubic = std::to_string(legacy.rawPath().getEntry(3).uid);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "-----START PATH DEBUG-----", "UID: " + move + ", kMove_Verb: (1,2.5)", "kLine_Verb",
                  "kQuad_Verb",
                  "UID: " + cubic +
                      ", kCubic_Verb, in: (0.123457,0) out: (1,1) pt: (-2,2) pos locked: true weight "
                      "locked: false",
                  "kClose_Verb"}));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, spdlog::level::debug);
}

} // namespace

namespace {

TEST(LegacyEditablePath, ConvertsToTheEditablePathOfItsOutline) {
    const LegacyEditablePath legacy(twoLegacyContours());
    const orrery::editable::EditablePath converted = convertLegacyEditablePath(legacy);
    ASSERT_EQ(converted.contourCount(), 2u);
    struct Expected {
        bool closed;
        std::vector<num2<double>> positions;
    };
    const Expected expected[] = {{true, {{0, 0}, {10, 0}}}, {false, {{20, 0}, {30, 0}}}};
    size_t index = 0;
    for (const orrery::editable::Contour& contour : converted) {
        SCOPED_TRACE(index);
        EXPECT_EQ(contour.isClosed(), expected[index].closed);
        std::vector<num2<double>> positions;
        for (const orrery::editable::Point& point : contour) {
            positions.push_back(point.position());
            EXPECT_EQ(point.inHandle(), point.position());
            EXPECT_EQ(point.outHandle(), point.position());
        }
        EXPECT_EQ(positions, expected[index].positions);
        ++index;
    }
    EXPECT_EQ(convertLegacyEditablePath(LegacyEditablePath()).contourCount(), 0u);
}

} // namespace

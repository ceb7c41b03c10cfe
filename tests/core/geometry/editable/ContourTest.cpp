#include "core/geometry/editable/Contour.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using orrery::test::expectPoint;

using orrery::editable::Contour;
using orrery::editable::Point;

// A contour of plain points at the given positions; returns their uids in order.
std::vector<uint32_t> fill(Contour& c, const std::vector<num2<double>>& positions) {
    std::vector<uint32_t> uids;
    for (const num2<double>& p : positions)
        uids.push_back(c.addPoint(Point(p)));
    return uids;
}

std::vector<double> xs(const Contour& c) {
    std::vector<double> out;
    for (const Point& p : c)
        out.push_back(p.position().x);
    return out;
}

// Every point is found by the uid that pointUID gives for it, in point order.
std::vector<uint32_t> uidsInOrder(const Contour& c) {
    std::vector<uint32_t> out;
    for (auto it = c.begin(); it != c.end(); ++it) {
        const std::optional<uint32_t> uid = c.pointUID(it);
        EXPECT_TRUE(uid.has_value());
        if (!uid)
            continue;
        EXPECT_EQ(c.point(*uid), &*it);
        EXPECT_EQ(c.iteratorFromUid(*uid), it);
        out.push_back(*uid);
    }
    return out;
}

TEST(EditableContour, PointUidsCountUpAcrossContoursAndCopies) {
    Contour a;
    const uint32_t first = a.addPoint();
    Contour copy = a;
    const uint32_t second = copy.addPoint(Point({1, 1}));
    Contour b;
    const uint32_t third = b.addPoint();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    EXPECT_EQ(uidsInOrder(copy), (std::vector<uint32_t>{first, second}));
}

TEST(EditableContour, LookupsOfAbsentUidsComeBackEmpty) {
    Contour c;
    const std::vector<uint32_t> uids = fill(c, {{0, 0}, {1, 0}});
    const uint32_t absent = uids.back() + 1000;
    EXPECT_EQ(c.point(absent), nullptr);
    EXPECT_EQ(c.iteratorFromUid(absent), c.end());
    EXPECT_EQ(c.pointAt(c.size()), c.end());
    EXPECT_FALSE(c.pointUID(c.end()).has_value());
    EXPECT_EQ(c.getNormalForPoint(absent).x, 0.0);

    Contour other;
    other.addPoint();
    EXPECT_FALSE(c.pointUID(other.begin()).has_value()) << "an iterator of another contour has no uid here";
}

TEST(EditableContour, InsertingKeepsEveryOtherPointUnderItsUid) {
    Contour c;
    const std::vector<uint32_t> uids = fill(c, {{0, 0}, {2, 0}, {3, 0}});
    const Point* second = c.point(uids[1]);
    const uint32_t added = c.insert(c.pointAt(1), Point({1, 0}));
    EXPECT_EQ(xs(c), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(c.pointUID(c.pointAt(1)), added);
    EXPECT_EQ(c.point(uids[1]), second) << "insertion moves no other point";

    const Contour copy = c;
    EXPECT_EQ(uidsInOrder(copy), (std::vector<uint32_t>{uids[0], added, uids[1], uids[2]}));
    EXPECT_EQ(copy.point(uids[2])->position().x, 3.0);
}

TEST(EditableContour, RemovingPointsSkipsAbsentUids) {
    Contour c;
    const std::vector<uint32_t> uids = fill(c, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    c.removePoints({uids[3], uids[1], uids[3] + 1000});
    EXPECT_EQ(xs(c), (std::vector<double>{0, 2}));
    EXPECT_EQ(uidsInOrder(c), (std::vector<uint32_t>{uids[0], uids[2]}));
    EXPECT_EQ(c.point(uids[1]), nullptr);

    c.removePoint(uids[1]);
    EXPECT_EQ(c.size(), 2u);

    c.setClosed(true);
    c.clear();
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(c.isClosed());
    EXPECT_EQ(c.point(uids[0]), nullptr);
}

TEST(EditableContour, CopiesAndAssignmentsCarryExactlyTheSourceUids) {
    Contour source;
    const std::vector<uint32_t> uids = fill(source, {{0, 0}, {1, 0}});
    source.setClosed(true);
    Contour target;
    const std::vector<uint32_t> old = fill(target, {{5, 5}});
    target = source;
    EXPECT_EQ(target.point(old[0]), nullptr);
    EXPECT_EQ(uidsInOrder(target), uids);
    EXPECT_TRUE(target.isClosed());
    EXPECT_TRUE(target == source);

    const Contour& same = target;
    target = same;
    EXPECT_EQ(uidsInOrder(target), uids);
}

TEST(EditableContour, EqualityNeedsTheSameUids) {
    Contour a;
    fill(a, {{0, 0}, {1, 0}});
    Contour b;
    fill(b, {{0, 0}, {1, 0}});
    EXPECT_FALSE(a == b) << "same points, different uids";
    Contour copy = a;
    EXPECT_TRUE(a == copy);
    copy.setClosed(true);
    EXPECT_FALSE(a == copy);
    copy = a;
    copy.begin()->setPosition({0, 0.5}, false);
    EXPECT_FALSE(a == copy);
}

TEST(EditableContour, MergingKeepsTheHandleFacingTheRemovedPointsNeighbour) {
    struct Case {
        const char* name;
        Point keep;
        Point remove;
        bool keepFirst;
        num2<double> in;
        num2<double> out;
    };
    const Case cases[] = {
        {"last into first takes the arriving handle, mirrored",
         Point({0, 0}, {0, 0}, {0, 5}),
         Point({0, 0}, {-2, 1}, {0, 0}),
         true,
         {-2, 1},
         {2, -1}},
        {"first into last takes the leaving handle, mirrored",
         Point({10, 0}, {10, -3}, {10, 0}),
         Point({10, 0}, {10, 0}, {13, 4}),
         false,
         {7, -4},
         {13, 4}},
        {"no handle on that side leaves the handles",
         Point({0, 0}, {0, 0}, {0, 5}),
         Point({0, 0}, {0, 0}, {3, 3}),
         true,
         {0, 0},
         {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contour contour;
        uint32_t keep = 0;
        uint32_t remove = 0;
        if (c.keepFirst) {
            keep = contour.addPoint(c.keep);
            contour.addPoint(Point({5, 5}));
            remove = contour.addPoint(c.remove);
        } else {
            remove = contour.addPoint(c.remove);
            contour.addPoint(Point({5, 5}));
            keep = contour.addPoint(c.keep);
        }
        contour.mergePoints(keep, remove);
        ASSERT_EQ(contour.size(), 2u);
        EXPECT_EQ(contour.point(remove), nullptr);
        EXPECT_FALSE(contour.isClosed());
        const Point& kept = *contour.point(keep);
        expectPoint(kept.inHandle(), c.in, 1e-9);
        expectPoint(kept.outHandle(), c.out, 1e-9);
        Point deduced = kept;
        deduced.deduceLocking();
        EXPECT_TRUE(kept == deduced) << "the kept point's locks are deduced";
    }
}

TEST(EditableContour, MergingWithAnAbsentOrTheSameUidChangesNothing) {
    Contour c;
    const std::vector<uint32_t> uids = fill(c, {{0, 0}, {1, 0}});
    const Contour before = c;
    c.mergePoints(uids[0], uids[1] + 1000);
    EXPECT_TRUE(c == before);
    c.mergePoints(uids[1], uids[1]);
    EXPECT_TRUE(c == before);
}

TEST(EditableContour, ReversingSwapsHandlesAndKeepsAClosedContoursStart) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        Contour c;
        const uint32_t a = c.addPoint(Point({0, 0}, {0, 0}, {1, 1}));
        const uint32_t b = c.addPoint(Point({10, 0}));
        const uint32_t cc = c.addPoint(Point({20, 0}, {19, 1}, {20, 0}));
        c.setClosed(closed);
        c.reverse();
        const std::vector<uint32_t> expected =
            closed ? std::vector<uint32_t>{a, cc, b} : std::vector<uint32_t>{cc, b, a};
        EXPECT_EQ(uidsInOrder(c), expected);
        expectPoint(c.point(a)->inHandle(), {1, 1}, 1e-9);
        EXPECT_FALSE(c.point(a)->hasOutHandle());
        expectPoint(c.point(cc)->outHandle(), {19, 1}, 1e-9);
        EXPECT_FALSE(c.point(cc)->hasInHandle());
    }
    Contour empty;
    empty.setClosed(true);
    empty.reverse();
    EXPECT_TRUE(empty.empty());
}

TEST(EditableContour, MakeFirstPointRotatesAndKeepsTheLookups) {
    Contour c;
    const std::vector<uint32_t> uids = fill(c, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    const Point* a = c.point(uids[0]);
    c.makeFirstPoint(uids[2]);
    EXPECT_EQ(xs(c), (std::vector<double>{2, 3, 0, 1}));
    EXPECT_EQ(uidsInOrder(c), (std::vector<uint32_t>{uids[2], uids[3], uids[0], uids[1]}));
    EXPECT_EQ(c.point(uids[0]), a);

    c.makeFirstPoint(uids[3] + 1000);
    EXPECT_EQ(xs(c), (std::vector<double>{2, 3, 0, 1}));
}

TEST(EditableContour, StraightSegmentTestLooksAtTheLeavingSegment) {
    Contour c;
    c.addPoint(Point({0, 0}));
    c.addPoint(Point({10, 0}, {10, 0}, {12, 3}));
    c.addPoint(Point({20, 0}, {18, 1}, {20, 0}));
    c.addPoint(Point({30, 0}));
    c.setClosed(true);
    const auto at = [&](size_t i) { return c.pointAt(i); };
    EXPECT_TRUE(c.isLine(at(0)));
    EXPECT_FALSE(c.isLine(at(1))) << "this point has an out handle";
    EXPECT_TRUE(c.isLine(at(2))) << "an in handle of this point does not bend the leaving segment";
    EXPECT_FALSE(c.isLine(at(3))) << "the last point, even with a straight closing segment";
    EXPECT_TRUE(c.isLine(c.end()));
    EXPECT_TRUE(c.isLine(c.begin()));

    Contour bent;
    bent.addPoint(Point({0, 0}));
    bent.addPoint(Point({10, 0}, {8, 2}, {10, 0}));
    EXPECT_FALSE(bent.isLine(bent.pointAt(0))) << "the next point has an in handle";
}

TEST(EditableContour, PointNormalsAverageTheNeighbouringSegments) {
    Contour c;
    const std::vector<uint32_t> uids = fill(c, {{0, 0}, {1, 0}, {1, 1}});
    expectPoint(c.getNormalForPoint(uids[0]), {0, 1}, 1e-9);
    expectPoint(c.getNormalForPoint(uids[1]), {-0.5, 0.5}, 1e-9);
    expectPoint(c.getNormalForPoint(uids[2]), {-1, 0}, 1e-9);

    c.setClosed(true);
    const double h = std::sqrt(0.5);
    expectPoint(c.getNormalForPoint(uids[0]), {(0 + h) * 0.5, (1 - h) * 0.5}, 1e-9);

    Contour single;
    const uint32_t lone = single.addPoint(Point({4, 4}));
    expectPoint(single.getNormalForPoint(lone), {0, 0}, 1e-9);

    Contour coincident;
    const std::vector<uint32_t> same = fill(coincident, {{2, 2}, {2, 2}});
    expectPoint(coincident.getNormalForPoint(same[0]), {0, 0}, 1e-9);
}

} // namespace

#include "core/geometry/editable/EditablePath.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::EUID;
using orrery::editable::Point;

Contour contourOf(size_t count, double offset = 0) {
    Contour c;
    for (size_t i = 0; i < count; ++i)
        c.addPoint(Point({static_cast<double>(i) + offset, offset}));
    return c;
}

EditablePath pathOf(const std::vector<size_t>& counts, double offset = 0) {
    EditablePath path;
    for (const size_t count : counts)
        path.addContour(contourOf(count, offset));
    return path;
}

std::vector<uint32_t> pointUids(const Contour& c) {
    std::vector<uint32_t> out;
    for (auto it = c.begin(); it != c.end(); ++it) {
        const uint32_t uid = *c.pointUID(it);
        EXPECT_EQ(c.point(uid), &*it) << "the lookups agree with the uid order";
        out.push_back(uid);
    }
    return out;
}

std::vector<uint32_t> contourUids(const EditablePath& path) {
    std::vector<uint32_t> out;
    for (auto it = path.begin(); it != path.end(); ++it) {
        const uint32_t uid = *path.contourUID(it);
        EXPECT_EQ(path.contour(uid), &*it);
        out.push_back(uid);
    }
    return out;
}

class UidResync : public orrery::test::LogCaptureTest {};

TEST_F(UidResync, ACopyOfItselfChangesNothing) {
    EditablePath path = pathOf({2, 3});
    EditablePath copy = path;
    const EditablePath before = path;
    path.resyncUIDsWithPath(copy);
    EXPECT_TRUE(path == before);
    path.resyncUIDsWithPath(path);
    EXPECT_TRUE(path == before);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(UidResync, PointsTakeTheUidsAtTheirPositionsWhateverTheyHeldBefore) {
    Contour mine = contourOf(3);
    const std::vector<uint32_t> uids = pointUids(mine);
    const Point* a = &*mine.pointAt(0);
    const Point* b = &*mine.pointAt(1);
    const Point* c = &*mine.pointAt(2);
    Contour reference = mine;
    reference.makeFirstPoint(uids[2]);
    const uint32_t before = Contour().addPoint();

    mine.resyncUIDsWithContour(reference);
    EXPECT_EQ(pointUids(mine), (std::vector<uint32_t>{uids[2], uids[0], uids[1]}));
    EXPECT_EQ(mine.point(uids[2]), a);
    EXPECT_EQ(mine.point(uids[0]), b);
    EXPECT_EQ(mine.point(uids[1]), c);
    EXPECT_EQ(a->position().x, 0.0) << "only uids move";
    EXPECT_EQ(Contour().addPoint(), before + 1) << "no uid is allocated";
}

TEST_F(UidResync, AfterResyncOnePointNameFindsTheSamePositionInBoth) {
    EditablePath mine = pathOf({2, 3}, 0);
    EditablePath reference = pathOf({2, 3}, 50);
    reference.setFillType(SkPathFillType::kEvenOdd);
    mine.resyncUIDsWithPath(reference);
    EXPECT_EQ(contourUids(mine), contourUids(reference));
    EXPECT_EQ(mine.fillType(), SkPathFillType::kWinding);
    auto ours = mine.begin();
    for (auto theirs = reference.begin(); theirs != reference.end(); ++theirs, ++ours) {
        const uint32_t contourUid = *reference.contourUID(theirs);
        for (size_t i = 0; i < theirs->size(); ++i) {
            const uint32_t pointUid = *theirs->pointUID(theirs->pointAt(i));
            const Point* found = mine.point(EUID{contourUid, pointUid});
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found, &*ours->pointAt(i));
            EXPECT_EQ(found->position().x, static_cast<double>(i));
        }
    }
}

TEST_F(UidResync, AContourWithAnotherPointCountKeepsItsPointUids) {
    EditablePath mine = pathOf({2, 3});
    EditablePath reference = pathOf({2, 4});
    const std::vector<uint32_t> secondBefore = pointUids(*std::next(mine.begin()));
    mine.resyncUIDsWithPath(reference);
    EXPECT_EQ(contourUids(mine), contourUids(reference));
    EXPECT_EQ(pointUids(*mine.begin()), pointUids(*reference.begin()));
    EXPECT_EQ(pointUids(*std::next(mine.begin())), secondBefore);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error re-syncing Point UIDs on Animating Path"});
    EXPECT_TRUE(log.contains(spdlog::level::critical, "Error re-syncing Point UIDs on Animating Path"));
}

TEST_F(UidResync, AnotherContourCountChangesNothing) {
    EditablePath mine = pathOf({2});
    EditablePath reference = pathOf({2, 2});
    const EditablePath before = mine;
    mine.resyncUIDsWithPath(reference);
    EXPECT_TRUE(mine == before);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error re-syncing Contour UIDs on Animating Path"});
    EXPECT_TRUE(log.contains(spdlog::level::critical, "Error re-syncing Contour UIDs on Animating Path"));
}

} // namespace

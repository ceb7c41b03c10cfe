#include "core/geometry/editable/EditablePath.h"

#include "include/core/SkMatrix.h"
#include "tests/support/LogCapture.h"

#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using orrery::test::expectPoint;

using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::EUID;
using orrery::editable::Point;

Contour contourOf(const std::vector<num2<double>>& positions) {
    Contour c;
    for (const num2<double>& p : positions)
        c.addPoint(Point(p));
    return c;
}

std::vector<uint32_t> contourUids(const EditablePath& path) {
    std::vector<uint32_t> out;
    for (auto it = path.begin(); it != path.end(); ++it) {
        const std::optional<uint32_t> uid = path.contourUID(it);
        EXPECT_TRUE(uid.has_value());
        if (!uid)
            continue;
        EXPECT_EQ(path.contour(*uid), &*it);
        out.push_back(*uid);
    }
    return out;
}

TEST(EditablePath, ANewPathIsEmptyWithWindingFill) {
    const EditablePath path;
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(path.size(), 0u);
    EXPECT_EQ(path.pointCount(), 0u);
    EXPECT_EQ(path.fillType(), SkPathFillType::kWinding);
}

TEST(EditablePath, ContourUidsCountUpAndCopiesShareThem) {
    EditablePath path;
    const uint32_t first = path.addContour(contourOf({{0, 0}, {1, 0}}));
    EditablePath other;
    const uint32_t second = other.addContour(contourOf({{2, 2}}));
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(path.pointCount(), 2u);

    EditablePath copy = path;
    EXPECT_TRUE(copy == path);
    EXPECT_EQ(contourUids(copy), contourUids(path));
    const uint32_t pointUid = *path.contour(first)->pointUID(path.contour(first)->pointAt(1));
    const Point* inCopy = copy.point(EUID{first, pointUid});
    ASSERT_NE(inCopy, nullptr);
    EXPECT_EQ(inCopy->position().x, 1.0);
    EXPECT_EQ(path.point(EUID{first, pointUid + 1000}), nullptr);
    EXPECT_EQ(path.point(EUID{second, pointUid}), nullptr);
}

TEST(EditablePath, CopiesAndAssignmentsCarryTheSourceUidsAndFillType) {
    EditablePath target;
    const uint32_t three = target.addContour(Contour());
    target.addContour(Contour());
    EditablePath source;
    const uint32_t five = source.addContour(contourOf({{1, 1}}));
    source.setFillType(SkPathFillType::kEvenOdd);
    target = source;
    EXPECT_FALSE(target.contourExists(three));
    EXPECT_NE(target.contour(five), nullptr);
    EXPECT_EQ(target.fillType(), SkPathFillType::kEvenOdd);
    EXPECT_EQ(contourUids(target), std::vector<uint32_t>{five});

    const EditablePath copied(source);
    EXPECT_EQ(copied.fillType(), SkPathFillType::kEvenOdd);
    EXPECT_EQ(contourUids(copied), std::vector<uint32_t>{five});
}

TEST(EditablePath, EqualityComparesFillUidsAndContours) {
    EditablePath a;
    a.addContour(contourOf({{0, 0}, {1, 1}}));
    EditablePath b;
    b.addContour(contourOf({{0, 0}, {1, 1}}));
    EXPECT_FALSE(a == b) << "same points under other uids";
    EXPECT_TRUE(EditablePath() == EditablePath());

    EditablePath copy = a;
    EXPECT_TRUE(copy == a);
    copy.setFillType(SkPathFillType::kEvenOdd);
    EXPECT_FALSE(copy == a);
}

TEST(EditablePath, IteratorsOfAnotherPathHaveNoUid) {
    EditablePath a;
    a.addContour(Contour());
    const EditablePath b = a;
    EXPECT_FALSE(a.contourUID(b.begin()).has_value());
    EXPECT_FALSE(a.contourUID(a.end()).has_value());
}

TEST(EditablePath, AddingAContourTwiceSharesPointUidsUnderTwoContourUids) {
    EditablePath path;
    const Contour c = contourOf({{0, 0}, {1, 0}});
    const uint32_t pointUid = *c.pointUID(c.begin());
    const uint32_t first = path.addContour(c);
    Contour moved = c;
    const uint32_t second = path.addContour(std::move(moved));
    EXPECT_EQ(path.size(), 2u);
    EXPECT_NE(first, second);
    EXPECT_EQ(path.contourFromPoint(pointUid), path.contour(first));
    EXPECT_EQ(path.contourUIDFromPoint(pointUid), first);
    EXPECT_EQ(path.contourFromPoint(pointUid + 1000), nullptr);
    EXPECT_FALSE(path.contourUIDFromPoint(pointUid + 1000).has_value());
}

TEST(EditablePath, EraseAndCleanupKeepTheOtherContoursAndUids) {
    EditablePath path;
    const uint32_t a = path.addContour(contourOf({{0, 0}}));
    const uint32_t empty = path.addContour(Contour());
    const uint32_t c = path.addContour(contourOf({{2, 2}}));
    path.cleanup();
    EXPECT_EQ(contourUids(path), (std::vector<uint32_t>{a, c}));
    EXPECT_FALSE(path.contourExists(empty));

    path.erase(c + 1000);
    EXPECT_EQ(path.size(), 2u);
    path.erase(a);
    EXPECT_EQ(contourUids(path), std::vector<uint32_t>{c});
}

TEST(EditablePath, TransformMapsHandlesAndDeducesLocks) {
    struct Case {
        const char* name;
        SkMatrix matrix;
        Point point;
        num2<double> in;
        num2<double> out;
        bool gradient;
        bool weight;
    };
    const Case cases[] = {
        {"uniform scale", SkMatrix::Scale(2, 2), Point({0, 0}, {-1, 0}, {1, 0}), {-2, 0}, {2, 0}, true, true},
        {"non-uniform scale clears the weight lock",
         SkMatrix::Scale(2, 1),
         Point({0, 0}, {-1, 0}, {0, 1}),
         {-2, 0},
         {0, 1},
         false,
         false},
        {"translation", SkMatrix::Translate(3, 4), Point({1, 1}, {0, 1}, {2, 1}), {3, 5}, {5, 5}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditablePath path;
        Contour contour;
        const uint32_t pointUid = contour.addPoint(c.point);
        contour.setClosed(true);
        const uint32_t contourUid = path.addContour(contour);
        path.setFillType(SkPathFillType::kEvenOdd);
        path.transform(c.matrix);
        const Point& p = *path.point(EUID{contourUid, pointUid});
        expectPoint(p.inHandle(), c.in, 1e-6);
        expectPoint(p.outHandle(), c.out, 1e-6);
        EXPECT_EQ(p.gradientLocked(), c.gradient);
        EXPECT_EQ(p.weightLocked(), c.weight);
        EXPECT_TRUE(path.contour(contourUid)->isClosed());
        EXPECT_EQ(path.fillType(), SkPathFillType::kEvenOdd);
    }
}

TEST(EditablePath, TransformWorksAtFloatPrecision) {
    EditablePath path;
    Contour c;
    const uint32_t pointUid = c.addPoint(Point({0.1, 1e8 + 1}));
    const uint32_t contourUid = path.addContour(c);
    path.transform(SkMatrix::I());
    const num2<double> p = path.point(EUID{contourUid, pointUid})->position();
    EXPECT_EQ(p.x, static_cast<double>(0.1f));
    EXPECT_EQ(p.y, static_cast<double>(static_cast<float>(1e8 + 1)));
}

TEST(EditablePath, PackedPointNamesPutTheContourLow) {
    const EUID id{7, 9};
    EXPECT_EQ(id.value(), (uint64_t{9} << 32) | 7u);
    EXPECT_EQ(EUID::fromValue(id.value()), id);
}

class EditablePathDump : public orrery::test::LogCaptureTest {};

TEST_F(EditablePathDump, ListsPointsThenUids) {
    EditablePath path;
    Contour c;
    const uint32_t uid = c.addPoint(Point({1, 2}));
    path.addContour(c);
    path.dump();
    const std::vector<std::string> expected{"POINTS:", "Position:(1,2)", "UIDs:", std::to_string(uid),
                                            "Position:(1,2)"};
    EXPECT_EQ(log.texts(), expected);
}

} // namespace

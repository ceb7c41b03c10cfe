#include "tests/core/geometry/GeometryTestUtils.h"
#include "core/geometry/Path.h"
#include "core/geometry/editable/EditablePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using orrery::Path;
using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::Point;
using orrery::test::expectPoint;
using orrery::test::expectSamePath;
using orrery::test::verbs;

// Paths come back through float storage.
constexpr double kPathTolerance = 1e-5;

std::vector<num2<double>> positions(const Contour& c) {
    std::vector<num2<double>> out;
    for (const Point& p : c)
        out.push_back(p.position());
    return out;
}

void expectPositions(const Contour& c, const std::vector<num2<double>>& expected) {
    const std::vector<num2<double>> actual = positions(c);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(actual[i], expected[i]);
    }
}

constexpr SkPath::Verb M = SkPath::kMove_Verb;
constexpr SkPath::Verb L = SkPath::kLine_Verb;
constexpr SkPath::Verb C = SkPath::kCubic_Verb;
constexpr SkPath::Verb Z = SkPath::kClose_Verb;

TEST(EditablePathConversion, ClosingSegmentsOntoTheStartLeaveNoDuplicatePoint) {
    struct Case {
        const char* name;
        bool finalLine;
    };
    for (const Case& c : {Case{"explicit line back", true}, Case{"implicit close", false}}) {
        SCOPED_TRACE(c.name);
        Path source;
        source.moveTo({0, 0});
        source.lineTo({10, 0});
        source.lineTo({10, 10});
        if (c.finalLine)
            source.lineTo({0, 0});
        source.close();
        const EditablePath editable(source);
        ASSERT_EQ(editable.size(), 1u);
        const Contour& contour = *editable.begin();
        EXPECT_TRUE(contour.isClosed());
        expectPositions(contour, {{0, 0}, {10, 0}, {10, 10}});
        EXPECT_TRUE(contour.begin()->gradientLocked()) << "corner points keep the locks of a new point";
        EXPECT_EQ(verbs(editable.path()), (std::vector<SkPath::Verb>{M, L, L, L, Z}));
    }
}

TEST(EditablePathConversion, CurvesLeaveHandlesOnBothEnds) {
    Path source;
    source.moveTo({0, 0});
    source.cubicTo({0, 5}, {10, 5}, {10, 0});
    source.close();
    const EditablePath editable(source);
    const Contour& contour = *editable.begin();
    ASSERT_EQ(contour.size(), 2u);
    const Point& first = *contour.pointAt(0);
    const Point& second = *contour.pointAt(1);
    expectPoint(first.outHandle(), {0, 5});
    expectPoint(first.inHandle(), {0, 0});
    expectPoint(second.position(), {10, 0});
    expectPoint(second.inHandle(), {10, 5});

    Path expected;
    expected.moveTo({0, 0});
    expected.cubicTo({0, 5}, {10, 5}, {10, 0});
    expected.lineTo({0, 0});
    expected.close();
    expectSamePath(editable.path(), expected, kPathTolerance);
}

TEST(EditablePathConversion, AClosingCurveHandsItsHandleToTheFirstPoint) {
    Path source;
    source.moveTo({0, 0});
    source.cubicTo({0, 5}, {10, 5}, {10, 0});
    source.cubicTo({10, -5}, {0, -5}, {0, 0});
    source.close();
    const EditablePath editable(source);
    const Contour& contour = *editable.begin();
    ASSERT_EQ(contour.size(), 2u);
    EXPECT_TRUE(contour.isClosed());
    const Point& first = *contour.begin();
    expectPoint(first.inHandle(), {0, -5});
    expectPoint(first.outHandle(), {0, 5});
    EXPECT_TRUE(first.gradientLocked());
    EXPECT_TRUE(first.weightLocked());
    expectSamePath(editable.path(), source, kPathTolerance);
}

TEST(EditablePathConversion, QuadraticsAndConicsBecomeCubicHandles) {
    Path quad;
    quad.moveTo({0, 0});
    quad.lineTo({10, 0});
    quad.quadTo({10, 10}, {0, 0});
    quad.close();
    const EditablePath fromQuad(quad);
    const Contour& closedByQuad = *fromQuad.begin();
    ASSERT_EQ(closedByQuad.size(), 2u);
    expectPoint(closedByQuad.begin()->inHandle(), {20.0 / 3, 20.0 / 3});
    expectPoint(closedByQuad.pointAt(1)->outHandle(), {10, 20.0 / 3});

    Path arc;
    arc.path.moveTo(100, 0);
    arc.path.conicTo(100, 100, 0, 100, std::sqrt(0.5f));
    const EditablePath fromArc(arc);
    const Contour& quarter = *fromArc.begin();
    ASSERT_EQ(quarter.size(), 2u);
    const double kappa = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0);
    expectPoint(quarter.pointAt(0)->outHandle(), {100, 100 * kappa}, 1e-3);
    expectPoint(quarter.pointAt(1)->inHandle(), {100 * kappa, 100}, 1e-3);
}

TEST(EditablePathConversion, ContoursFollowMovesAndCloses) {
    Path source;
    source.moveTo({0, 0});
    source.lineTo({1, 0});
    source.moveTo({5, 5});
    source.lineTo({6, 5});
    source.lineTo({6, 6});
    source.close();
    source.lineTo({9, 9});
    EditablePath editable;
    const uint32_t before = editable.addContour(Contour());
    editable.addPath(source);
    ASSERT_EQ(editable.size(), 4u);
    auto it = editable.begin();
    EXPECT_TRUE(it->empty()) << "existing contours stay in front";
    ++it;
    EXPECT_FALSE(it->isClosed());
    expectPositions(*it, {{0, 0}, {1, 0}});
    const uint32_t first = *editable.contourUID(it);
    EXPECT_EQ(first, before + 1);
    ++it;
    EXPECT_TRUE(it->isClosed());
    EXPECT_EQ(*editable.contourUID(it), first + 1);
    ++it;
    EXPECT_FALSE(it->isClosed());
    // A segment after a close starts again from the closed contour's start.
    expectPositions(*it, {{5, 5}, {9, 9}});
}

TEST(EditablePathConversion, FillRuleIsTakenButNotGivenBack) {
    Path source;
    source.addRect(0, 0, 10, 10);
    source.setFillRule(SkPathFillType::kEvenOdd);
    const EditablePath editable(source);
    EXPECT_EQ(editable.fillType(), SkPathFillType::kEvenOdd);
    EXPECT_EQ(editable.path().fillRule(), SkPathFillType::kWinding);

    EditablePath fromEmpty;
    Path empty;
    empty.setFillRule(SkPathFillType::kInverseWinding);
    fromEmpty.addPath(empty);
    EXPECT_TRUE(fromEmpty.empty());
    EXPECT_EQ(fromEmpty.fillType(), SkPathFillType::kInverseWinding);
}

TEST(EditablePathConversion, PlainPathsSkipEmptyContoursAndKeepLonePoints) {
    EditablePath editable;
    Contour line;
    line.addPoint(Point({0, 0}));
    line.addPoint(Point({1, 0}));
    editable.addContour(line);
    editable.addContour(Contour());
    Contour lone;
    lone.addPoint(Point({4, 4}));
    editable.addContour(lone);

    Path expected;
    expected.moveTo({0, 0});
    expected.lineTo({1, 0});
    expected.moveTo({4, 4});
    expectSamePath(editable.path(), expected, kPathTolerance);
    EXPECT_TRUE(Contour().path().empty());
}

TEST(EditablePathConversion, ContourSegmentsUseTheHandlesInUse) {
    struct Case {
        const char* name;
        Point from;
        Point to;
        bool closed;
        std::vector<SkPath::Verb> verbs;
        std::vector<num2<double>> points;
    };
    Point hiddenOut({0, 0});
    hiddenOut.deduceLocking();
    hiddenOut.setOutHandle({3, 3}, true);
    const Case cases[] = {
        {"straight", Point({0, 0}), Point({10, 0}), false, {M, L}, {{0, 0}, {10, 0}}},
        {"in handle only starts at the point",
         Point({0, 0}),
         Point({10, 0}, {8, 4}, {10, 0}),
         false,
         {M, C},
         {{0, 0}, {0, 0}, {8, 4}, {10, 0}}},
        {"an unflagged out handle off the point falls back to the end",
         hiddenOut,
         Point({10, 0}, {8, 4}, {10, 0}),
         false,
         {M, C},
         {{0, 0}, {10, 0}, {8, 4}, {10, 0}}},
        {"closing curve uses the stored handles",
         Point({0, 0}, {-2, 2}, {0, 0}),
         Point({10, 0}),
         true,
         {M, L, C, Z},
         {{0, 0}, {10, 0}, {10, 0}, {-2, 2}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contour contour;
        contour.addPoint(c.from);
        contour.addPoint(c.to);
        contour.setClosed(c.closed);
        const Path result = contour.path();
        EXPECT_EQ(verbs(result), c.verbs);
        ASSERT_EQ(static_cast<size_t>(result.pointCount()), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            SCOPED_TRACE(i);
            expectPoint(result.pointAt(static_cast<int>(i)), c.points[i]);
        }
    }

    Contour single;
    single.addPoint(Point({0, 0}, {-1, 1}, {1, 1}));
    single.setClosed(true);
    EXPECT_EQ(verbs(single.path()), (std::vector<SkPath::Verb>{M, C, Z}));
}

TEST(EditablePathConversion, PathsSurviveARoundTrip) {
    Path source;
    source.moveTo({0, 0});
    source.cubicTo({5, -5}, {15, -5}, {20, 0});
    source.lineTo({20, 20});
    source.quadTo({10, 30}, {0, 20});
    source.close();
    source.moveTo({40, 40});
    source.lineTo({50, 45});
    const Path once = EditablePath(source).path();
    const Path twice = EditablePath(once).path();
    expectSamePath(twice, once, kPathTolerance);
    EXPECT_EQ(verbs(once), (std::vector<SkPath::Verb>{M, C, L, C, L, Z, M, L}));
}

TEST(EditablePathConversion, CageMarksPointsAndHandlesAndJoinsThem) {
    EditablePath open;
    Contour two;
    two.addPoint(Point({0, 0}));
    two.addPoint(Point({10, 0}));
    open.addContour(two);
    Path expectedOpen;
    expectedOpen.addEllipse({0, 0}, {5, 5}, false);
    expectedOpen.addEllipse({10, 0}, {5, 5}, false);
    Path polygon;
    polygon.moveTo({0, 0});
    polygon.lineTo({10, 0});
    expectedOpen.append(polygon);
    expectSamePath(open.cage(), expectedOpen, kPathTolerance);

    EditablePath closed;
    Contour curved;
    curved.addPoint(Point({0, 0}, {0, -4}, {0, 4}));
    curved.addPoint(Point({10, 0}, {10, 4}, {10, -4}));
    curved.setClosed(true);
    closed.addContour(curved);
    Path expected;
    Path ring;
    ring.moveTo({0, 0});
    expected.addEllipse({0, 0}, {5, 5}, false);
    ring.lineTo({0, 4});
    expected.addEllipse({0, 4}, {15, 5}, false);
    expected.addEllipse({10, 4}, {5, 15}, false);
    ring.lineTo({10, 4});
    ring.lineTo({10, 0});
    expected.addEllipse({10, 0}, {5, 5}, false);
    expected.addEllipse({10, -4}, {15, 5}, false);
    ring.lineTo({10, -4});
    ring.lineTo({0, -4});
    expected.addEllipse({0, -4}, {5, 15}, false);
    ring.lineTo({0, 0});
    ring.close();
    expected.append(ring);
    expectSamePath(closed.cage(), expected, kPathTolerance);
}

TEST(EditablePathConversion, CageShowsNoHandlesWhereTheLeavingSegmentIsStraight) {
    // The first point's in handle only shows on a closed contour, and a point whose
    // leaving segment is straight hides its in handle although its arriving segment bends.
    EditablePath editable;
    Contour c;
    c.addPoint(Point({0, 0}, {-3, 3}, {0, 0}));
    c.addPoint(Point({10, 0}, {8, 3}, {10, 0}));
    c.addPoint(Point({20, 0}));
    editable.addContour(c);
    Path expected;
    expected.addEllipse({0, 0}, {5, 5}, false);
    expected.addEllipse({10, 0}, {5, 5}, false);
    expected.addEllipse({20, 0}, {5, 5}, false);
    Path polygon;
    polygon.moveTo({0, 0});
    polygon.lineTo({10, 0});
    polygon.lineTo({20, 0});
    expected.append(polygon);
    expectSamePath(editable.cage(), expected, kPathTolerance);
}

} // namespace

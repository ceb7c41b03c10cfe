#include "core/geometry/Path.h"

#include "tests/core/geometry/GeometryTestUtils.h"
#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using orrery::Path;
using orrery::test::expectPoint;
using orrery::test::expectSamePath;
using orrery::test::points;
using orrery::test::polyline;
using orrery::test::verbs;

void expectRect(const orrery::Rect& r, num2<double> position, num2<double> size, double tolerance = 1e-5) {
    expectPoint(r.position, position, tolerance);
    expectPoint(r.size, size, tolerance);
}

constexpr auto M = SkPath::kMove_Verb;
constexpr auto L = SkPath::kLine_Verb;
constexpr auto Q = SkPath::kQuad_Verb;
constexpr auto K = SkPath::kConic_Verb;
constexpr auto C = SkPath::kCubic_Verb;
constexpr auto Z = SkPath::kClose_Verb;

TEST(PathTest, EmptyPath) {
    const Path empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.fillRule(), SkPathFillType::kWinding);
    EXPECT_FALSE(empty.contains({0, 0}));
    EXPECT_EQ(empty.direction(), SkPathDirection::kCCW);
    expectRect(empty.boundingRect(), {0, 0}, {0, 0}, 0);
    expectRect(empty.controlPointRect(), {0, 0}, {0, 0}, 0);
    expectRect(empty.boundingRect(SkMatrix::RotateDeg(30)), {0, 0}, {0, 0}, 0);
    expectRect(empty.boundingRect(SkMatrix::Scale(2, 3)), {0, 0}, {0, 0}, 0);
    expectPoint(empty.pointAt(0), {0, 0}, 0);

    Path moved;
    moved.moveTo({1, 2});
    EXPECT_FALSE(moved.empty());
    EXPECT_EQ(moved.verbCount(), 1);
    EXPECT_EQ(moved.pointCount(), 1);
}

TEST(PathTest, Ellipses) {
    Path full;
    full.addEllipse({5, 10}, {5, 10}, false);
    EXPECT_EQ(verbs(full), (std::vector<SkPath::Verb>{M, C, C, C, C, Z}));
    EXPECT_EQ(full.pointCount(), 13);
    expectPoint(full.pointAt(0), {5, 20});
    expectPoint(full.pointAt(1), {5 - 0.552284749831 * 5, 20});
    expectRect(full.boundingRect(), {0, 0}, {10, 20}, 1e-4);

    Path half;
    half.addEllipse({5, 10}, {5, 10}, true);
    EXPECT_EQ(verbs(half), (std::vector<SkPath::Verb>{M, C, C, Z}));
    EXPECT_EQ(half.pointCount(), 7);
    for (const num2<double>& p : points(half)) {
        EXPECT_LE(p.x, 5.0);
    }

    Path boxed;
    boxed.addEllipseBBox({10, 20}, {0, 0});
    expectSamePath(boxed, full);
    Path boxedScalars;
    boxedScalars.addEllipseBBox(0, 0, 10, 20);
    expectSamePath(boxedScalars, full);
}

TEST(PathTest, RectanglesKeepOrSortCorners) {
    Path rounded;
    rounded.addRoundedRect(100, 50, 0, 0, 10, 10);
    Path sorted;
    sorted.addRoundedRect(0, 0, 100, 50, 10, 10);
    expectSamePath(rounded, sorted);
    EXPECT_EQ(rounded.verbCount(), 10);
    EXPECT_EQ(rounded.pointCount(), 17);
    expectPoint(rounded.pointAt(0), {0, 40});
    expectRect(rounded.boundingRect(), {0, 0}, {100, 50}, 1e-4);

    // Zero-length sides still give the full verb list.
    Path pill;
    pill.addRoundedRect(0, 0, 20, 20, 10, 10);
    EXPECT_EQ(pill.verbCount(), 10);

    Path unsorted;
    unsorted.addRect({10, 10}, {0, 0});
    EXPECT_EQ(verbs(unsorted), (std::vector<SkPath::Verb>{M, L, L, L, Z}));
    expectPoint(unsorted.pointAt(0), {10, 10}, 0);
    expectPoint(unsorted.pointAt(1), {0, 10}, 0);

    Path fromRect;
    fromRect.addRect(orrery::Rect({1, 2}, {3, 4}));
    Path screen;
    screen.addScreenRect({1, 2}, {3, 4});
    Path corners;
    corners.addRect(1, 2, 4, 6);
    expectSamePath(fromRect, corners);
    expectSamePath(screen, corners);
}

TEST(PathTest, Direction) {
    struct Case {
        const char* name;
        std::vector<num2<double>> points;
        SkPathDirection direction;
    };
    const Case cases[] = {
        {"counter-clockwise with y up", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, SkPathDirection::kCCW},
        {"reversed", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, SkPathDirection::kCW},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, SkPathDirection::kCCW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(polyline(c.points, true).direction(), c.direction);
    }
}

TEST(PathTest, BoundsFollowTheOutline) {
    Path arch;
    arch.moveTo({0, 0});
    arch.cubicTo({5, 10}, {5, 10}, {10, 0});
    expectRect(arch.boundingRect(), {0, 0}, {10, 7.5});
    expectRect(arch.controlPointRect(), {0, 0}, {10, 10});
    expectRect(arch.boundingRect(SkMatrix::I()), {0, 0}, {10, 7.5});
    expectRect(arch.boundingRect(SkMatrix::Translate(5, -5).preScale(2, 1)), {5, -5}, {20, 7.5});

    const SkMatrix matrices[] = {SkMatrix::RotateDeg(90), SkMatrix::RotateDeg(33), SkMatrix::Skew(0.5, 0.2),
                                 SkMatrix::Scale(-2, 3)};
    nlohmann::json queries = nlohmann::json::array();
    const nlohmann::json cmds = {{0, 0, 0}, {4, 5, 10, 5, 10, 10, 0}};
    for (const SkMatrix& m : matrices) {
        nlohmann::json row;
        for (int i = 0; i < 9; ++i) {
            row.push_back(m[i]);
        }
        queries.push_back(
            {{"op", "geometry.transformedTightBounds"}, {"path", {{"cmds", cmds}}}, {"matrix", row}});
    }
    const nlohmann::json results = orrery::test::skref(queries);
    ASSERT_EQ(results.size(), std::size(matrices));
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& r = results[i];
        const orrery::Rect bounds = arch.boundingRect(matrices[i]);
        const double left = r[0], top = r[1], right = r[2], bottom = r[3];
        expectRect(bounds, {left, top}, {right - left, bottom - top}, 1e-4);
    }
}

TEST(PathTest, Reversed) {
    Path tri = polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    tri.setFillRule(SkPathFillType::kEvenOdd);
    const Path back = tri.reversed();
    EXPECT_EQ(back.fillRule(), SkPathFillType::kWinding);
    EXPECT_TRUE(back.isClosed());
    expectPoint(back.pointAt(0), {10, 10}, 0);
    expectPoint(back.pointAt(1), {10, 0}, 0);
    expectPoint(back.pointAt(2), {0, 0}, 0);
}

TEST(PathTest, Slice) {
    const Path triangle = polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    const Path line = polyline({{0, 0}, {10, 0}, {20, 0}}, false);
    struct Case {
        const char* name;
        const Path& source;
        int start, end;
        bool open;
        std::vector<SkPath::Verb> verbs;
        std::vector<num2<double>> points;
    };
    const Case cases[] = {
        {"whole closed triangle",
         triangle,
         0,
         -1,
         false,
         {M, L, L, L, Z},
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"opened", triangle, 0, -1, true, {M, L, L, L}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"from a line step", line, 2, 3, false, {M, L}, {{10, 0}, {20, 0}}},
        {"only the closing line", triangle, 3, 4, false, {M, L}, {{10, 10}, {0, 0}}},
        {"beyond the last step", line, 7, -1, false, {}, {}},
        {"empty range", line, 1, 1, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Path out = c.source.slice(c.start, c.end, c.open);
        EXPECT_EQ(verbs(out), c.verbs);
        const auto pts = points(out);
        ASSERT_EQ(pts.size(), c.points.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            expectPoint(pts[i], c.points[i], 0);
        }
    }

    // Conics are skipped; curves keep their control points.
    Path mixed;
    mixed.moveTo({0, 0});
    mixed.quadTo({5, 5}, {10, 0});
    mixed.arcTo({20, 0}, {20, 10}, 5);
    mixed.cubicTo({25, 10}, {25, 20}, {30, 20});
    const Path sliced = mixed.slice(0, -1, false);
    EXPECT_EQ(verbs(mixed), (std::vector<SkPath::Verb>{M, Q, L, K, C}));
    EXPECT_EQ(verbs(sliced), (std::vector<SkPath::Verb>{M, Q, L, C}));
}

TEST(PathTest, PointLists) {
    Path fromVector;
    fromVector.setPathFromPoints(std::vector<num2<double>>{{1, 1}});
    EXPECT_EQ(verbs(fromVector), std::vector<SkPath::Verb>{M});
    Path fromDeque;
    fromDeque.setPathFromPoints(std::deque<num2<double>>{{1, 1}});
    EXPECT_TRUE(fromDeque.empty());

    const std::vector<num2<double>> pts{{0, 0}, {1, 2}, {3, 4}};
    fromVector.setPathFromPoints(pts);
    fromDeque.setPathFromPoints(std::deque<num2<double>>(pts.begin(), pts.end()));
    expectSamePath(fromVector, fromDeque);
    EXPECT_EQ(verbs(fromDeque), (std::vector<SkPath::Verb>{M, L, L}));
    EXPECT_FALSE(fromDeque.isClosed());

    Path five = polyline({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, false);
    std::vector<num2<double>> out{{9, 9}, {9, 9}, {9, 9}};
    five.getPoints(out, 2);
    ASSERT_EQ(out.size(), 2u);
    expectPoint(out[1], {1, 1}, 0);

    // Single precision on the way in.
    Path narrow;
    narrow.moveTo({0.1, 1e-10});
    EXPECT_EQ(narrow.pointAt(0).x, static_cast<double>(0.1f));
}

TEST(PathTest, EditingPoints) {
    Path p = polyline({{0, 0}, {1, 1}}, false);
    p.setPoint(1, {5, 6});
    expectPoint(p.pointAt(1), {5, 6}, 0);
    p.setPoint(2, {7, 7});
    p.setPoint(-1, {7, 7});
    EXPECT_EQ(p.pointCount(), 2);
    expectPoint(p.pointAt(2), {0, 0}, 0);

    p.clear();
    EXPECT_TRUE(p.empty());
    p.setFillRule(SkPathFillType::kEvenOdd);
    p.clear();
    EXPECT_EQ(p.fillRule(), SkPathFillType::kWinding);
}

TEST(PathTest, AppendAndExtend) {
    const Path a = polyline({{0, 0}, {10, 0}}, false);
    const Path b = polyline({{20, 0}, {30, 0}}, false);
    Path appended = a;
    appended.append(b);
    EXPECT_EQ(verbs(appended), (std::vector<SkPath::Verb>{M, L, M, L}));
    Path extended = a;
    extended.extend(b);
    EXPECT_EQ(verbs(extended), (std::vector<SkPath::Verb>{M, L, L, L}));
    expectPoint(extended.pointAt(2), {20, 0}, 0);
}

TEST(PathTest, Contains) {
    Path square;
    square.addRect(0, 0, 10, 10);
    EXPECT_TRUE(square.contains({5, 5}));
    EXPECT_FALSE(square.contains({15, 5}));
    square.setFillRule(SkPathFillType::kInverseWinding);
    EXPECT_FALSE(square.contains({5, 5}));
    EXPECT_TRUE(square.contains({15, 5}));
}

TEST(PathTest, Transforms) {
    Path p;
    p.moveTo({1, 2});
    p.quadTo({3, 4}, {5, 6});
    p.setFillRule(SkPathFillType::kEvenOdd);

    Path same = p;
    same.transform(SkMatrix::I());
    expectSamePath(same, p);

    Path moved = p;
    orrery::translate(moved, {10, -1});
    EXPECT_EQ(verbs(moved), verbs(p));
    EXPECT_EQ(moved.fillRule(), SkPathFillType::kEvenOdd);
    expectPoint(moved.pointAt(2), {15, 5}, 0);

    // A perspective matrix maps point by point in transform(), through skia otherwise.
    SkMatrix perspective = SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.001f, 0, 1);
    Path pointwise = p;
    pointwise.transform(perspective);
    EXPECT_EQ(verbs(pointwise), verbs(p));
    const SkPoint mapped = perspective.mapXY(5, 6);
    expectPoint(pointwise.pointAt(2), {mapped.fX, mapped.fY}, 0);
    Path skia = p;
    skia.perspectiveTransform(perspective, SkApplyPerspectiveClip::kYes);
    Path expected = p;
    p.path.transform(perspective, &expected.path, SkApplyPerspectiveClip::kYes);
    expectSamePath(skia, expected);
    Path affine = p;
    affine.perspectiveTransform(SkMatrix::Scale(2, 2), SkApplyPerspectiveClip::kYes);
    expectPoint(affine.pointAt(1), {6, 8}, 0);

    // Conic weights and closed contours survive the mapping.
    Path arc;
    arc.moveTo({0, 0});
    arc.arcTo({20, 0}, {20, 10}, 5);
    arc.close();
    Path turned = arc;
    turned.transform(SkMatrix::RotateDeg(90));
    EXPECT_EQ(verbs(turned), (std::vector<SkPath::Verb>{M, L, K, Z}));
    expectPoint(turned.pointAt(3), {-5, 20}, 1e-5);
    SkPath::RawIter before(arc.path);
    SkPath::RawIter after(turned.path);
    SkPoint pts[4];
    while (before.next(pts) != SkPath::kConic_Verb) {
    }
    while (after.next(pts) != SkPath::kConic_Verb) {
    }
    EXPECT_EQ(after.conicWeight(), before.conicWeight());
    turned.lineTo({1, 1});
    EXPECT_EQ(verbs(turned), (std::vector<SkPath::Verb>{M, L, K, Z, M, L}));

    Path empty;
    empty.setFillRule(SkPathFillType::kEvenOdd);
    empty.transform(SkMatrix::Scale(2, 2));
    EXPECT_EQ(empty.fillRule(), SkPathFillType::kEvenOdd);
}

TEST(PathTest, VisitContours) {
    Path p;
    p.moveTo({0, 0});
    p.lineTo({1, 0});
    p.moveTo({5, 5});
    p.moveTo({7, 7});
    p.lineTo({8, 8});
    p.arcTo({10, 8}, {10, 10}, 1);
    p.close();
    std::vector<Path> contours;
    orrery::visitContours(p, [&](Path&& c) { contours.push_back(std::move(c)); });
    ASSERT_EQ(contours.size(), 3u);
    EXPECT_EQ(verbs(contours[0]), (std::vector<SkPath::Verb>{M, L}));
    EXPECT_EQ(verbs(contours[1]), std::vector<SkPath::Verb>{M});
    expectPoint(contours[1].pointAt(0), {5, 5}, 0);
    // The arc's conic is dropped; its leading line stays.
    EXPECT_EQ(verbs(contours[2]), (std::vector<SkPath::Verb>{M, L, L, Z}));

    int calls = 0;
    orrery::visitContours(Path(), [&](Path&&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(PathTest, AddToPathTakesIteratorLayout) {
    Path p;
    orrery::addToPath(p, SkPath::kMove_Verb, {num2<double>{1, 1}});
    orrery::addToPath(p, SkPath::kLine_Verb, {num2<double>{1, 1}, num2<double>{2, 2}});
    orrery::addToPath(p, SkPath::kCubic_Verb,
                      {num2<double>{2, 2}, num2<double>{3, 3}, num2<double>{4, 4}, num2<double>{5, 5}});
    orrery::addToPath(p, SkPath::kConic_Verb, {});
    orrery::addToPath(p, SkPath::kDone_Verb, {});
    orrery::addToPath(p, SkPath::kClose_Verb, {});
    EXPECT_EQ(verbs(p), (std::vector<SkPath::Verb>{M, L, C, Z}));
    expectPoint(p.pointAt(1), {2, 2}, 0);
    expectPoint(p.pointAt(4), {5, 5}, 0);
}

TEST(PathTest, Intersects) {
    Path big;
    big.addRect(0, 0, 100, 100);
    Path small;
    small.addRect(40, 40, 60, 60);
    Path crossing;
    crossing.addRect(90, 40, 120, 60);
    Path touching;
    touching.addRect(100, 0, 200, 100);
    const Path none;
    Path apart;
    apart.addEllipse({300, 300}, {10, 10}, false);
    Path curve;
    curve.moveTo({-10, 50});
    curve.cubicTo({20, -40}, {80, 140}, {110, 50});
    struct Case {
        const char* name;
        const Path& a;
        const Path& b;
        bool expected;
    };
    const Case cases[] = {
        {"inside", big, small, true},
        {"contains", small, big, true},
        {"edges cross", big, crossing, true},
        {"share an edge only", big, touching, false},
        {"far apart", big, apart, false},
        {"empty", big, none, false},
        {"open curve crosses", curve, big, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersects(c.b), c.expected);
    }
}

} // namespace

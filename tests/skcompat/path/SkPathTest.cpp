// SkPath behaviour that the CanvasKit reference cannot show (dump text, iterators, shape
// queries, start indices, reversal) checked against hand-worked expectations, and hostile input.

#include "include/core/SkPath.h"
#include "include/core/SkRRect.h"
#include "include/core/SkStream.h"
#include "include/utils/SkParsePath.h"
#include "tests/skcompat/support/PathJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace orrery::test {
namespace {

std::string dumpText(const SkPath& path, bool hex) {
    SkDynamicMemoryWStream stream;
    path.dump(&stream, hex);
    std::string text(stream.bytesWritten(), '\0');
    stream.copyTo(text.data());
    return text;
}

TEST(SkPathDump, DecimalText) {
    SkPath path;
    path.setFillType(SkPathFillType::kEvenOdd);
    path.moveTo(0, 0);
    path.lineTo(1.5f, 2);
    path.quadTo(3, 4, 5, 6);
    path.conicTo(1, 2, 3, 4, 0.5f);
    path.cubicTo(0.1f, -0.0f, 3, 4, 5, 6);
    path.close();
    path.moveTo(100, 200);
    EXPECT_EQ(dumpText(path, false), "path.setFillType(SkPathFillType::kEvenOdd);\n"
                                     "path.moveTo(0, 0);\n"
                                     "path.lineTo(1.5f, 2);\n"
                                     "path.quadTo(3, 4, 5, 6);\n"
                                     "path.conicTo(1, 2, 3, 4, 0.5f);\n"
                                     "path.cubicTo(0.100000001f, -0, 3, 4, 5, 6);\n"
                                     "path.lineTo(0, 0);\n"
                                     "path.close();\n");
}

TEST(SkPathDump, HexText) {
    SkPath path;
    path.moveTo(1.5f, 2);
    path.conicTo(1, 2, 3, 4, 0.5f);
    path.setFillType(SkPathFillType::kInverseWinding);
    EXPECT_EQ(dumpText(path, true),
              "path.setFillType(SkPathFillType::kInverseWinding);\n"
              "path.moveTo(SkBits2Float(0x3fc00000), SkBits2Float(0x40000000));  // 1.5f, 2\n"
              "path.conicTo(SkBits2Float(0x3f800000), SkBits2Float(0x40000000), SkBits2Float(0x40400000), "
              "SkBits2Float(0x40800000), SkBits2Float(0x3f000000));  // 1, 2, 3, 4, 0.5f\n");
}

TEST(SkPathDump, EmptyPathWritesOnlyTheFillType) {
    EXPECT_EQ(dumpText(SkPath(), false), "path.setFillType(SkPathFillType::kWinding);\n");
}

struct IterStep {
    SkPath::Verb verb;
    std::vector<SkPoint> pts;
};

// Two contours, the first closed away from its start, the second open, then a lone trailing move.
SkPath iterFixture() {
    SkPath path;
    path.moveTo(0, 0).lineTo(10, 0).conicTo(10, 10, 0, 10, 2).close();
    path.moveTo(20, 20).lineTo(30, 20);
    path.moveTo(5, 5);
    return path;
}

std::vector<IterStep> iterate(SkPath::Iter iter, std::vector<bool>* closeLines = nullptr) {
    std::vector<IterStep> steps;
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        const int count = verb == SkPath::kMove_Verb || verb == SkPath::kClose_Verb ? 1
                          : verb == SkPath::kLine_Verb                              ? 2
                          : verb == SkPath::kCubic_Verb                             ? 4
                                                                                    : 3;
        steps.push_back({verb, std::vector<SkPoint>(pts, pts + count)});
        if (closeLines)
            closeLines->push_back(verb == SkPath::kLine_Verb && iter.isCloseLine());
        if (verb == SkPath::kConic_Verb)
            EXPECT_EQ(iter.conicWeight(), 2);
    }
    return steps;
}

void expectSteps(const std::vector<IterStep>& actual, const std::vector<IterStep>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].verb, expected[i].verb);
        ASSERT_EQ(actual[i].pts.size(), expected[i].pts.size());
        for (size_t p = 0; p < actual[i].pts.size(); ++p)
            EXPECT_EQ(actual[i].pts[p], expected[i].pts[p]) << "point " << p;
    }
}

TEST(SkPathIter, ReportsTheClosingLineAndDropsTheTrailingMove) {
    std::vector<bool> closeLines;
    const SkPath path = iterFixture();
    expectSteps(iterate(SkPath::Iter(path, false), &closeLines),
                {{SkPath::kMove_Verb, {{0, 0}}},
                 {SkPath::kLine_Verb, {{0, 0}, {10, 0}}},
                 {SkPath::kConic_Verb, {{10, 0}, {10, 10}, {0, 10}}},
                 {SkPath::kLine_Verb, {{0, 10}, {0, 0}}},
                 {SkPath::kClose_Verb, {{0, 0}}},
                 {SkPath::kMove_Verb, {{20, 20}}},
                 {SkPath::kLine_Verb, {{20, 20}, {30, 20}}}});
    EXPECT_EQ(closeLines, (std::vector<bool>{false, false, false, true, false, false, false}));
}

TEST(SkPathIter, ForceCloseClosesOpenContours) {
    const SkPath path = iterFixture();
    expectSteps(iterate(SkPath::Iter(path, true)), {{SkPath::kMove_Verb, {{0, 0}}},
                                                    {SkPath::kLine_Verb, {{0, 0}, {10, 0}}},
                                                    {SkPath::kConic_Verb, {{10, 0}, {10, 10}, {0, 10}}},
                                                    {SkPath::kLine_Verb, {{0, 10}, {0, 0}}},
                                                    {SkPath::kClose_Verb, {{0, 0}}},
                                                    {SkPath::kMove_Verb, {{20, 20}}},
                                                    {SkPath::kLine_Verb, {{20, 20}, {30, 20}}},
                                                    {SkPath::kLine_Verb, {{30, 20}, {20, 20}}},
                                                    {SkPath::kClose_Verb, {{20, 20}}}});
}

TEST(SkPathIter, ClosedContourAtItsStartHasNoClosingLine) {
    SkPath path;
    path.moveTo(0, 0).lineTo(10, 0).lineTo(0, 0).close();
    expectSteps(iterate(SkPath::Iter(path, false)), {{SkPath::kMove_Verb, {{0, 0}}},
                                                     {SkPath::kLine_Verb, {{0, 0}, {10, 0}}},
                                                     {SkPath::kLine_Verb, {{10, 0}, {0, 0}}},
                                                     {SkPath::kClose_Verb, {{0, 0}}}});
}

TEST(SkPathIter, IsClosedContourLooksAtTheCurrentContour) {
    SkPath path = iterFixture();
    SkPath::Iter iter(path, false);
    EXPECT_TRUE(iter.isClosedContour());
    SkPoint pts[4];
    while (iter.next(pts) != SkPath::kClose_Verb) {
    }
    EXPECT_FALSE(iter.isClosedContour()); // the open second contour comes next
    EXPECT_TRUE(SkPath::Iter(path, true).isClosedContour());
    EXPECT_FALSE(SkPath::Iter(SkPath(), true).isClosedContour());
}

TEST(SkPathRawIter, ReportsStoredVerbsOnly) {
    const SkPath path = iterFixture();
    SkPath::RawIter iter(path);
    std::vector<IterStep> steps;
    SkPoint pts[4];
    EXPECT_EQ(iter.peek(), SkPath::kMove_Verb);
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        const int count = verb == SkPath::kMove_Verb    ? 1
                          : verb == SkPath::kClose_Verb ? 0
                          : verb == SkPath::kLine_Verb  ? 2
                                                        : 3;
        steps.push_back({verb, std::vector<SkPoint>(pts, pts + count)});
        if (verb == SkPath::kConic_Verb)
            EXPECT_EQ(iter.conicWeight(), 2);
    }
    EXPECT_EQ(iter.peek(), SkPath::kDone_Verb);
    expectSteps(steps, {{SkPath::kMove_Verb, {{0, 0}}},
                        {SkPath::kLine_Verb, {{0, 0}, {10, 0}}},
                        {SkPath::kConic_Verb, {{10, 0}, {10, 10}, {0, 10}}},
                        {SkPath::kClose_Verb, {}},
                        {SkPath::kMove_Verb, {{20, 20}}},
                        {SkPath::kLine_Verb, {{20, 20}, {30, 20}}},
                        {SkPath::kMove_Verb, {{5, 5}}}});
}

struct CmdsCase {
    const char* name;
    std::function<void(SkPath&)> build;
    const char* cmds;
};

TEST(SkPath, BuildersWithStartIndicesAndReversal) {
    const SkRRect rrect = SkRRect::MakeRectXY(SkRect::MakeLTRB(0, 0, 40, 30), 5, 5);
    const CmdsCase cases[] = {
        {"rect cw from the bottom right",
         [](SkPath& p) { p.addRect(SkRect::MakeLTRB(0, 0, 10, 20), SkPathDirection::kCW, 2); },
         "[[0,10,20],[1,0,20],[1,0,0],[1,10,0],[5]]"},
        {"rect ccw from the top right",
         [](SkPath& p) { p.addRect(SkRect::MakeLTRB(0, 0, 10, 20), SkPathDirection::kCCW, 1); },
         "[[0,10,0],[1,0,0],[1,0,20],[1,10,20],[5]]"},
        {"rrect cw from index 0", [&](SkPath& p) { p.addRRect(rrect, SkPathDirection::kCW, 0); },
         "[[0,5,0],[1,35,0],[3,40,0,40,5,0.70710677],[1,40,25],[3,40,30,35,30,0.70710677],[1,5,30],"
         "[3,0,30,0,25,0.70710677],[1,0,5],[3,0,0,5,0,0.70710677],[5]]"},
        {"rrect ccw from index 2", [&](SkPath& p) { p.addRRect(rrect, SkPathDirection::kCCW, 2); },
         "[[0,40,5],[3,40,0,35,0,0.70710677],[1,5,0],[3,0,0,0,5,0.70710677],[1,0,25],"
         "[3,0,30,5,30,0.70710677],[1,35,30],[3,40,30,40,25,0.70710677],[5]]"},
        {"reversed contours",
         [](SkPath& p) {
             SkPath src;
             src.moveTo(0, 0).lineTo(10, 0).quadTo(20, 5, 10, 10).close();
             src.moveTo(20, 20).conicTo(25, 20, 25, 25, 0.5f);
             p.moveTo(-1, -1);
             p.reverseAddPath(src);
         },
         "[[0,-1,-1],[0,25,25],[3,25,20,20,20,0.5],[0,10,10],[2,20,5,10,0],[1,0,0],[5]]"},
        {"reversed onto itself",
         [](SkPath& p) {
             p.moveTo(0, 0).lineTo(1, 2).cubicTo(3, 4, 5, 6, 7, 8);
             p.reverseAddPath(p);
         },
         "[[0,0,0],[1,1,2],[4,3,4,5,6,7,8],[0,7,8],[4,5,6,3,4,1,2],[1,0,0]]"},
        {"set last point", [](SkPath& p) { p.moveTo(1, 1).lineTo(2, 2).setLastPt(50, -4); },
         "[[0,1,1],[1,50,-4]]"},
        {"set last point on an empty path moves", [](SkPath& p) { p.setLastPt(3, 4); }, "[[0,3,4]]"},
        {"polygon factory",
         [](SkPath& p) {
             p = SkPath::Polygon({{0, 0}, {4, 0}, {4, 3}}, true);
         },
         "[[0,0,0],[1,4,0],[1,4,3],[5]]"},
        {"made from arrays",
         [](SkPath& p) {
             const SkPoint pts[] = {{0, 0}, {1, 1}, {2, 0}, {3, 3}};
             const uint8_t verbs[] = {0, 3, 1, 5};
             const SkScalar weights[] = {0.25f};
             p = SkPath::Make(pts, 4, verbs, 4, weights, 1, SkPathFillType::kWinding);
         },
         "[[0,0,0],[3,1,1,2,0,0.25],[1,3,3],[5]]"},
        {"made from arrays without a leading move",
         [](SkPath& p) {
             const SkPoint pts[] = {{0, 0}, {1, 1}};
             const uint8_t verbs[] = {1, 1};
             p = SkPath::Make(pts, 2, verbs, 2, nullptr, 0, SkPathFillType::kWinding);
         },
         "[]"},
        {"made from arrays short of points",
         [](SkPath& p) {
             const SkPoint pts[] = {{0, 0}};
             const uint8_t verbs[] = {0, 4};
             p = SkPath::Make(pts, 1, verbs, 2, nullptr, 0, SkPathFillType::kWinding);
         },
         "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkPath path;
        c.build(path);
        EXPECT_TRUE(cmdsNear(pathToCmds(path), nlohmann::json::parse(c.cmds)));
    }
}

TEST(SkPath, MadePathContinuesAfterItsClose) {
    const SkPoint pts[] = {{5, 5}, {9, 5}};
    const uint8_t verbs[] = {0, 1, 5};
    SkPath path = SkPath::Make(pts, 2, verbs, 3, nullptr, 0, SkPathFillType::kEvenOdd);
    path.lineTo(0, 9);
    EXPECT_TRUE(cmdsNear(pathToCmds(path), nlohmann::json::parse("[[0,5,5],[1,9,5],[5],[0,5,5],[1,0,9]]")));
    EXPECT_EQ(path.getFillType(), SkPathFillType::kEvenOdd);
}

struct ShapeCase {
    const char* name;
    std::function<void(SkPath&)> build;
    bool convex;
};

TEST(SkPath, Convexity) {
    const ShapeCase cases[] = {
        {"empty", [](SkPath&) {}, true},
        {"rect", [](SkPath& p) { p.addRect(SkRect::MakeLTRB(0, 0, 10, 5)); }, true},
        {"oval", [](SkPath& p) { p.addOval(SkRect::MakeLTRB(0, 0, 10, 5)); }, true},
        {"round rect", [](SkPath& p) { p.addRoundRect(SkRect::MakeLTRB(0, 0, 10, 5), 2, 2); }, true},
        {"open triangle", [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 0).lineTo(5, 8); }, true},
        {"triangle after leading moves",
         [](SkPath& p) { p.moveTo(50, 50).moveTo(0, 0).lineTo(10, 0).lineTo(5, 8).close().moveTo(9, 9); },
         true},
        {"line", [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 10); }, true},
        {"line drawn back and forth",
         [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 10).lineTo(0, 0).lineTo(10, 10); }, false},
        {"arrow head", [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 5).lineTo(0, 10).lineTo(5, 5).close(); },
         false},
        {"pentagram",
         [](SkPath& p) {
             p.moveTo(50, 0).lineTo(79, 90).lineTo(2, 35).lineTo(98, 35).lineTo(21, 90).close();
         },
         false},
        {"two rects",
         [](SkPath& p) { p.addRect(SkRect::MakeLTRB(0, 0, 1, 1)).addRect(SkRect::MakeLTRB(2, 2, 3, 3)); },
         false},
        {"s curve", [](SkPath& p) { p.moveTo(0, 0).cubicTo(10, -10, 10, 20, 20, 10).close(); }, false},
        {"bulging quad", [](SkPath& p) { p.moveTo(0, 0).quadTo(10, 10, 20, 0).close(); }, true},
        {"not finite",
         [](SkPath& p) { p.moveTo(0, 0).lineTo(std::numeric_limits<float>::infinity(), 1).lineTo(0, 1); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkPath path;
        c.build(path);
        EXPECT_EQ(path.isConvex(), c.convex);
    }
}

struct RectCase {
    const char* name;
    std::function<void(SkPath&)> build;
    bool isRect;
    SkRect rect;
    bool closed;
    SkPathDirection dir;
};

TEST(SkPath, IsRect) {
    const RectCase cases[] = {
        {"added rect",
         [](SkPath& p) { p.addRect(SkRect::MakeLTRB(1, 2, 30, 40)); },
         true,
         {1, 2, 30, 40},
         true,
         SkPathDirection::kCW},
        {"added rect ccw",
         [](SkPath& p) { p.addRect(SkRect::MakeLTRB(1, 2, 30, 40), SkPathDirection::kCCW, 2); },
         true,
         {1, 2, 30, 40},
         true,
         SkPathDirection::kCCW},
        {"open four sides",
         [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 0).lineTo(10, 10).lineTo(0, 10); },
         true,
         {0, 0, 10, 10},
         false,
         SkPathDirection::kCW},
        {"extra point on a side",
         [](SkPath& p) { p.moveTo(0, 0).lineTo(5, 0).lineTo(10, 0).lineTo(10, 10).lineTo(0, 10).close(); },
         true,
         {0, 0, 10, 10},
         true,
         SkPathDirection::kCW},
        {"three sides",
         [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 0).lineTo(10, 10); },
         false,
         {},
         false,
         SkPathDirection::kCW},
        {"diagonal",
         [](SkPath& p) { p.moveTo(0, 0).lineTo(10, 0).lineTo(10, 10).lineTo(1, 10).lineTo(0, 0); },
         false,
         {},
         false,
         SkPathDirection::kCW},
        {"curve",
         [](SkPath& p) { p.addOval(SkRect::MakeLTRB(0, 0, 10, 10)); },
         false,
         {},
         false,
         SkPathDirection::kCW},
        {"two rects",
         [](SkPath& p) { p.addRect(SkRect::MakeLTRB(0, 0, 1, 1)).addRect(SkRect::MakeLTRB(2, 2, 3, 3)); },
         false,
         {},
         false,
         SkPathDirection::kCW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkPath path;
        c.build(path);
        SkRect rect = SkRect::MakeEmpty();
        bool closed = false;
        SkPathDirection dir = SkPathDirection::kCW;
        ASSERT_EQ(path.isRect(&rect, &closed, &dir), c.isRect);
        if (c.isRect) {
            EXPECT_EQ(rect, c.rect);
            EXPECT_EQ(closed, c.closed);
            EXPECT_EQ(dir, c.dir);
        }
    }
}

TEST(SkPath, IsOvalAndIsLine) {
    SkRect bounds;
    SkPath oval;
    oval.moveTo(7, 7).addOval(SkRect::MakeLTRB(0, 0, 10, 20));
    EXPECT_TRUE(oval.isOval(&bounds));
    EXPECT_EQ(bounds, SkRect::MakeLTRB(0, 0, 10, 20));
    EXPECT_TRUE(oval.makeTransform(SkMatrix::Scale(2, -1)).isOval(&bounds));
    EXPECT_EQ(bounds, SkRect::MakeLTRB(0, -20, 20, 0));
    EXPECT_FALSE(oval.makeTransform(SkMatrix::RotateDeg(30)).isOval(nullptr));
    EXPECT_FALSE(SkPath(oval).lineTo(1, 1).isOval(nullptr));
    EXPECT_FALSE(SkPath(oval).addOval(SkRect::MakeLTRB(0, 0, 1, 1)).isOval(nullptr));
    EXPECT_TRUE(SkPath::Circle(1, 1, 1).isOval(nullptr));

    SkPoint line[2];
    EXPECT_TRUE(SkPath::Line({1, 2}, {3, 4}).isLine(line));
    EXPECT_EQ(line[0], SkPoint::Make(1, 2));
    EXPECT_EQ(line[1], SkPoint::Make(3, 4));
    EXPECT_FALSE(SkPath().moveTo(0, 0).lineTo(1, 1).lineTo(2, 0).isLine(nullptr));
}

TEST(SkPath, StateQueries) {
    SkPath path;
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(path.getLastPt(nullptr));
    EXPECT_EQ(path.getPoint(3), SkPoint::Make(0, 0));
    path.setFillType(SkPathFillType::kEvenOdd);
    path.toggleInverseFillType();
    EXPECT_EQ(path.getFillType(), SkPathFillType::kInverseEvenOdd);
    EXPECT_TRUE(path.isInverseFillType());
    path.moveTo(0, 0).quadTo(1, 1, 2, 0).conicTo(3, 3, 4, 0, 0.5f).lineTo(9, 9);
    EXPECT_EQ(path.getSegmentMasks(),
              unsigned{SkPath::kLine_SegmentMask | SkPath::kQuad_SegmentMask | SkPath::kConic_SegmentMask});
    EXPECT_FALSE(path.isLastContourClosed());
    path.close();
    EXPECT_TRUE(path.isLastContourClosed());
    EXPECT_EQ(path.countVerbs(), 5);
    EXPECT_EQ(path.countPoints(), 6);
    SkPoint pts[2];
    EXPECT_EQ(path.getPoints(pts, 2), 6);
    EXPECT_EQ(pts[1], SkPoint::Make(1, 1));
    uint8_t verbs[5];
    EXPECT_EQ(path.getVerbs(verbs, 5), 5);
    EXPECT_EQ(verbs[4], SkPath::kClose_Verb);
    path.setPt(5, -10, 20);
    EXPECT_EQ(path.getBounds(), SkRect::MakeLTRB(-10, 0, 4, 20));

    SkPath other;
    other.addCircle(0, 0, 1);
    path.swap(other);
    EXPECT_EQ(other.countVerbs(), 5);
    EXPECT_EQ(path.getFillType(), SkPathFillType::kWinding);
    EXPECT_NE(path, other);
    EXPECT_EQ(path, SkPath::Circle(0, 0, 1));

    other.rewind();
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(other.getFillType(), SkPathFillType::kWinding); // rewinding resets the fill type too
    EXPECT_EQ(other.getBounds(), SkRect::MakeEmpty());
}

TEST(SkPath, Interpolate) {
    SkPath a, b, out;
    a.moveTo(0, 0).lineTo(10, 10);
    b.moveTo(10, 0).lineTo(20, 20);
    ASSERT_TRUE(a.isInterpolatable(b));
    ASSERT_TRUE(a.interpolate(b, 0.25f, &out));
    EXPECT_TRUE(cmdsNear(pathToCmds(out), nlohmann::json::parse("[[0,7.5,0],[1,17.5,17.5]]")));
    EXPECT_EQ(out.getBounds(), SkRect::MakeLTRB(7.5f, 0, 17.5f, 17.5f));
    SkPath c;
    c.moveTo(0, 0).quadTo(1, 1, 2, 2);
    EXPECT_FALSE(a.isInterpolatable(c));
    EXPECT_FALSE(a.interpolate(c, 0.5f, &out));
}

TEST(SkPath, ConicWeightsThatAreNotCurves) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SkPath path;
    path.moveTo(0, 0).conicTo(1, 1, 2, 0, inf).conicTo(3, 3, 4, 0, nan);
    EXPECT_TRUE(cmdsNear(pathToCmds(path), nlohmann::json::parse("[[0,0,0],[1,1,1],[1,2,0],[1,4,0]]")));
}

// Non-finite and huge input must neither crash nor hang, and non-finite points make the path
// non-finite with empty bounds.
TEST(SkPath, HostileInputIsSurvivable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = 3e38f;
    const std::vector<std::pair<const char*, std::function<void(SkPath&)>>> cases = {
        {"empty", [](SkPath&) {}},
        {"nan point", [&](SkPath& p) { p.moveTo(0, 0).lineTo(nan, 1).lineTo(2, 2).close(); }},
        {"infinite curve",
         [&](SkPath& p) { p.moveTo(0, 0).cubicTo(inf, 0, 0, -inf, 5, 5).quadTo(1, inf, 2, 2); }},
        {"nan oval", [&](SkPath& p) { p.addOval(SkRect::MakeLTRB(0, 0, nan, 10)); }},
        {"nan arc angles", [&](SkPath& p) { p.addArc(SkRect::MakeLTRB(0, 0, 10, 10), nan, nan); }},
        {"nan svg arc",
         [&](SkPath& p) {
             p.moveTo(0, 0).arcTo(nan, 5, 0, SkPath::kLarge_ArcSize, SkPathDirection::kCW, 9, 9);
         }},
        {"nan tangent arc", [&](SkPath& p) { p.moveTo(0, 0).arcTo(5, 0, 5, 5, nan); }},
        {"huge oval", [&](SkPath& p) { p.addOval(SkRect::MakeLTRB(-huge, -huge, huge, huge)); }},
        {"huge svg arc",
         [&](SkPath& p) {
             p.moveTo(-huge, 0).arcTo(huge, huge, 45, SkPath::kSmall_ArcSize, SkPathDirection::kCCW, huge, 0);
         }},
        {"huge rrect",
         [&](SkPath& p) { p.addRoundRect(SkRect::MakeLTRB(-huge, -huge, huge, huge), huge, huge); }},
        {"huge start angle with a nearly full sweep",
         [&](SkPath& p) { p.addArc(SkRect::MakeLTRB(0, 0, 10, 10), 1e30f, 359.5f); }},
        {"huge conic", [&](SkPath& p) { p.moveTo(-huge, huge).conicTo(huge, huge, huge, -huge, 1e30f); }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        SkPath path;
        build(path);
        const SkRect bounds = path.getBounds();
        if (!path.isFinite())
            EXPECT_EQ(bounds, SkRect::MakeEmpty());
        path.computeTightBounds();
        for (const SkPathFillType fill : {SkPathFillType::kWinding, SkPathFillType::kEvenOdd}) {
            path.setFillType(fill);
            path.contains(0, 0);
            path.contains(1, 1);
        }
        path.isConvex();
        path.isRect(nullptr);
        SkParsePath::ToSVGString(path);
        SkParsePath::ToSVGString(path, SkParsePath::PathEncoding::Relative);
        dumpText(path, false);
        path.makeTransform(SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.001f, 0, 1));
        SkPath reversed;
        reversed.reverseAddPath(path);
        EXPECT_EQ(reversed.countPoints(), path.countPoints());
    }
}

TEST(SkParsePath, NullInputIsRejected) {
    SkPath path;
    EXPECT_FALSE(SkParsePath::FromSVGString(nullptr, &path));
    EXPECT_FALSE(SkParsePath::FromSVGString("M0 0", nullptr));
    EXPECT_TRUE(path.isEmpty());
}

TEST(SkParsePath, RelativeEncoding) {
    SkPath path;
    path.moveTo(1, 2).lineTo(4, 6).quadTo(5, 7, 8, 8).cubicTo(9, 9, 10, 10, 11, 12).close();
    path.moveTo(20, 20).lineTo(21.5f, 20);
    EXPECT_STREQ(SkParsePath::ToSVGString(path, SkParsePath::PathEncoding::Relative).c_str(),
                 "m1 2l3 4q1 1 4 2c1 1 2 2 3 4l-10 -10Zm19 18l1.5 0");
    EXPECT_STREQ(SkParsePath::ToSVGString(path).c_str(),
                 "M1 2L4 6Q5 7 8 8C9 9 10 10 11 12L1 2ZM20 20L21.5 20");
    SkPath parsed;
    ASSERT_TRUE(SkParsePath::FromSVGString(
        SkParsePath::ToSVGString(path, SkParsePath::PathEncoding::Relative).c_str(), &parsed));
    EXPECT_TRUE(
        cmdsNear(pathToCmds(parsed),
                 nlohmann::json::parse(
                     "[[0,1,2],[1,4,6],[2,5,7,8,8],[4,9,9,10,10,11,12],[1,1,2],[5],[0,20,20],[1,21.5,20]]")));
}

} // namespace
} // namespace orrery::test

namespace orrery::test {
namespace {

// Every mutator applied to a copy must leave the original untouched (and the other way round).
TEST(SkPath, CopiesAreIndependent) {
    SkPath fixture;
    fixture.addOval(SkRect::MakeLTRB(0, 0, 10, 20)).moveTo(1, 1).lineTo(5, 7).quadTo(8, 8, 9, 1).close();
    fixture.moveTo(30, 30).cubicTo(31, 35, 36, 33, 40, 30);
    const nlohmann::json expectedCmds = pathToCmds(fixture);
    const SkRect expectedBounds = fixture.getBounds();

    const std::vector<std::pair<const char*, std::function<void(SkPath&)>>> mutators = {
        {"moveTo", [](SkPath& p) { p.moveTo(-5, -5); }},
        {"lineTo", [](SkPath& p) { p.lineTo(-5, -5); }},
        {"quadTo", [](SkPath& p) { p.quadTo(1, 2, 3, 4); }},
        {"conicTo", [](SkPath& p) { p.conicTo(1, 2, 3, 4, 0.5f); }},
        {"cubicTo", [](SkPath& p) { p.cubicTo(1, 2, 3, 4, 5, 6); }},
        {"close", [](SkPath& p) { p.close(); }},
        {"relative verbs",
         [](SkPath& p) {
             p.rMoveTo(1, 1)
                 .rLineTo(2, 2)
                 .rQuadTo(1, 1, 2, 2)
                 .rConicTo(1, 1, 2, 0, 2)
                 .rCubicTo(1, 1, 2, 2, 3, 3);
         }},
        {"addRect", [](SkPath& p) { p.addRect(SkRect::MakeLTRB(0, 0, 100, 100)); }},
        {"addRRect", [](SkPath& p) { p.addRoundRect(SkRect::MakeLTRB(0, 0, 100, 100), 5, 5); }},
        {"addPoly",
         [](SkPath& p) {
             p.addPoly({{0, 0}, {50, 50}}, true);
         }},
        {"addArc", [](SkPath& p) { p.addArc(SkRect::MakeLTRB(0, 0, 100, 100), 10, 80); }},
        {"arcs",
         [](SkPath& p) {
             p.arcTo(50, 0, 50, 50, 10).arcTo(10, 10, 0, SkPath::kLarge_ArcSize, SkPathDirection::kCW, 0, 0);
         }},
        {"addPath self", [](SkPath& p) { p.addPath(p, 5, 5); }},
        {"addPath extend",
         [](SkPath& p) {
             p.addPath(SkPath::Line({0, 0}, {9, 9}), SkPath::kExtend_AddPathMode);
         }},
        {"reverseAddPath self", [](SkPath& p) { p.reverseAddPath(p); }},
        {"transform", [](SkPath& p) { p.transform(SkMatrix::RotateDeg(30)); }},
        {"perspective", [](SkPath& p) { p.transform(SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.01f, 0, 1)); }},
        {"offset", [](SkPath& p) { p.offset(3, 3); }},
        {"setPt", [](SkPath& p) { p.setPt(0, 99, 99); }},
        {"setLastPt", [](SkPath& p) { p.setLastPt(99, 99); }},
        {"rewind", [](SkPath& p) { p.rewind(); }},
        {"reset", [](SkPath& p) { p.reset(); }},
        {"fill type", [](SkPath& p) { p.toggleInverseFillType(); }},
        {"swap",
         [](SkPath& p) {
             SkPath other = SkPath::Circle(0, 0, 1);
             p.swap(other);
             other.lineTo(1000, 1000);
         }},
        {"interpolate into",
         [](SkPath& p) {
             const SkPath start = p;
             start.interpolate(start.makeOffset(10, 10), 0.5f, &p);
         }},
        {"assign then edit",
         [](SkPath& p) {
             SkPath third;
             third = p;
             third.lineTo(7, 7);
             p = third;
         }},
    };
    for (const auto& [name, mutate] : mutators) {
        SCOPED_TRACE(name);
        SkPath original = fixture;
        SkPath copy = original;
        mutate(copy);
        EXPECT_EQ(pathToCmds(original), expectedCmds);
        EXPECT_EQ(original.getBounds(), expectedBounds);
        EXPECT_EQ(original.getFillType(), SkPathFillType::kWinding);

        SkPath other = fixture;
        SkPath kept = other;
        mutate(other);
        EXPECT_EQ(pathToCmds(kept), expectedCmds);
        SkPath moved = std::move(other);
        EXPECT_TRUE(other.isEmpty()); // a moved-from path is empty and usable
        other.lineTo(1, 1);
        EXPECT_EQ(other.countPoints(), 2);
    }
}

// Copies of one path handed to several threads, each edited there while the others read their own
// copies and the shared original: sharing must not let one thread's edit reach another's path, and
// bounds worked out lazily by several readers at once must agree.
TEST(SkPath, CopiesEditedOnSeveralThreadsStayTheirOwn) {
    SkPath shared;
    shared.moveTo(0, 0);
    for (int i = 1; i < 500; ++i) {
        shared.lineTo(float(i % 97), float(i % 89));
    }
    shared.setPt(10, 500, -500); // bounds left to be worked out when first asked for
    constexpr int kThreads = 8;
    constexpr int kRounds = 120;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&shared, &failures, t] {
            for (int round = 0; round < kRounds; ++round) {
                if (shared.getBounds() != SkRect::MakeLTRB(0, -500, 500, 88)) {
                    ++failures[size_t(t)];
                }
                SkPath mine = shared;
                mine.setPt(0, float(t), float(round));
                mine.lineTo(float(1000 + t), 0);
                SkPath moved;
                mine.transform(SkMatrix::Translate(1, 0), &moved);
                if (mine.getPoint(0) != SkPoint{float(t), float(round)} || mine.countPoints() != 501 ||
                    moved.getPoint(0) != SkPoint{float(t + 1), float(round)} ||
                    mine.getBounds() !=
                        SkRect::MakeLTRB(0, -500, float(1000 + t), float(std::max(88, round)))) {
                    ++failures[size_t(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[size_t(t)], 0) << "thread " << t;
    }
    EXPECT_EQ(shared.getPoint(0), SkPoint::Make(0, 0));
    EXPECT_EQ(shared.countPoints(), 500);
}

} // namespace
} // namespace orrery::test
